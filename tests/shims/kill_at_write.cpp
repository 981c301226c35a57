// Preloaded into the converter by the tests of what a kill leaves: ends the process with SIGKILL at a chosen write.
// ZORVEK_KILL_AT holds "before N SUFFIX" or "after N SUFFIX": at the Nth rename or hard link onto a path that ends
// with SUFFIX, just before it or just after it. With a fourth word, "opening", it counts the openings for writing of
// such a path instead (as a checkout writes the files of a working copy): killed after one, the file is there and
// empty. Child processes run without it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char when[8], suffix[4096], what[16];
int count = 0;

__attribute__((constructor)) void readStop() {
    if (const char* stop = std::getenv("ZORVEK_KILL_AT"))
        if (std::sscanf(stop, "%7s %d %4095s %15s", when, &count, suffix, what) < 3) count = 0;
    unsetenv("ZORVEK_KILL_AT");
    unsetenv("LD_PRELOAD");
}

bool isTheStop(const char* to, bool opening) {
    const size_t length = std::strlen(to), end = std::strlen(suffix);
    return count > 0 && opening == (std::strcmp(what, "opening") == 0) && length >= end &&
           std::strcmp(to + length - end, suffix) == 0 && --count == 0;
}

/// Runs the write, killing the process before or after it when it is the stop.
template <class Write>
auto stopAt(const char* to, bool opening, Write write) {
    const bool stop = isTheStop(to, opening);
    if (stop && std::strcmp(when, "before") == 0) kill(getpid(), SIGKILL);
    const auto result = write();
    if (stop) kill(getpid(), SIGKILL);
    return result;
}

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Move = int (*)(const char*, const char*);

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

/// The mode is there only for a file that may be made.
mode_t modeOf(int flags, va_list rest) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto renaming = real<Move>("rename");
    return stopAt(to, false, [&] { return renaming(from, to); });
}

// A link onto a file that is there fails, and the rename after it is the write.
extern "C" int link(const char* from, const char* to) {
    static const auto linking = real<Move>("link");
    if (access(to, F_OK) == 0) return linking(from, to);
    return stopAt(to, false, [&] { return linking(from, to); });
}

#define OPENING(name)                                                                      \
    extern "C" int name(const char* path, int flags, ...) {                                \
        static const auto opening = real<int (*)(const char*, int, ...)>(#name);           \
        va_list rest;                                                                      \
        va_start(rest, flags);                                                             \
        const mode_t mode = modeOf(flags, rest);                                           \
        va_end(rest);                                                                      \
        if (!writes(flags)) return opening(path, flags, mode);                             \
        return stopAt(path, true, [&] { return opening(path, flags, mode); });             \
    }                                                                                      \
    extern "C" int name##at(int folder, const char* path, int flags, ...) {                \
        static const auto opening = real<int (*)(int, const char*, int, ...)>(#name "at"); \
        va_list rest;                                                                      \
        va_start(rest, flags);                                                             \
        const mode_t mode = modeOf(flags, rest);                                           \
        va_end(rest);                                                                      \
        if (!writes(flags)) return opening(folder, path, flags, mode);                     \
        return stopAt(path, true, [&] { return opening(folder, path, flags, mode); });     \
    }
OPENING(open)
OPENING(open64)
