#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "tools/converter/bytes.h"

/// The error that a reader threw, inside the one that names the file.
inline void checkRefusal(const std::exception& error, auto fault) {
    if (std::string_view(error.what()).empty()) fault("an error", "without words");
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return checkRefusal(inner, fault);
    }
    const bool refusal =
        dynamic_cast<const WorkbookToJson::Damage*>(&error) || typeid(error) == typeid(std::runtime_error);
    if (!refusal) fault(typeid(error).name(), error.what());
}

/// Runs a reader over bytes from anywhere. It may refuse them with the errors that it throws for a file it cannot read
/// (a Damage, or a plain runtime_error that says why); anything else is a fault, and aborts, so that the fuzzer keeps
/// the input: a logic error (an index out of range, a length beyond its type), running out of memory, an error of
/// another library, or a refusal without words.
template <class Read>
void readOrRefuseInWords(Read read) {
    const auto fault = [](std::string_view kind, std::string_view what) {
        std::fprintf(stderr, "The reader failed with %.*s: %.*s\n", int(kind.size()), kind.data(), int(what.size()),
                     what.data());
        std::abort();
    };
    try {
        read();
    } catch (const std::bad_alloc& error) {
        fault("no memory", error.what());
    } catch (const std::exception& error) {
        checkRefusal(error, fault);
    }
}
