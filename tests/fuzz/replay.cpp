// Reads each file of the folders and files named, as the fuzzer would, without changing any; exits 1 when nothing was
// read, so that a misnamed folder cannot pass.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& named) {
    if (!std::filesystem::is_directory(named)) return {named};
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(named))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") inputs.push_back(entry.path());
    std::ranges::sort(inputs);
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = 0;
    for (int argument = 1; argument < argc; ++argument) {
        for (const std::filesystem::path& input : inputsOf(argv[argument])) {
            std::ifstream file(input, std::ios::binary);
            std::ostringstream read;
            read << file.rdbuf();
            const std::string data = read.str();
            if (!file.is_open() || file.bad()) {
                std::fprintf(stderr, "%s cannot be read\n", input.c_str());
                return 1;
            }
            // Named first, so that a crash shows which input it was.
            std::fprintf(stderr, "%s\n", input.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
            ++count;
        }
    }
    std::printf("%zu inputs read\n", count);
    return count == 0;
}
