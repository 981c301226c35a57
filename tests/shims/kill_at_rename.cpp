// Preloaded into the converter by the tests of what a kill leaves: ends the process with SIGKILL at a chosen write.
// ZORVEK_KILL_AT holds "before N SUFFIX" or "after N SUFFIX": at the Nth rename or hard link onto a path that ends
// with SUFFIX, just before it or just after it. Child processes run without it.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char when[8], suffix[4096];
int count = 0;

__attribute__((constructor)) void readStop() {
    if (const char* stop = std::getenv("ZORVEK_KILL_AT"))
        if (std::sscanf(stop, "%7s %d %4095s", when, &count, suffix) != 3) count = 0;
    unsetenv("ZORVEK_KILL_AT");
    unsetenv("LD_PRELOAD");
}

bool isTheStop(const char* to) {
    const size_t length = std::strlen(to), end = std::strlen(suffix);
    return count > 0 && length >= end && std::strcmp(to + length - end, suffix) == 0 && --count == 0;
}

template <class Function>
int write(const char* name, const char* from, const char* to) {
    static const auto real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    const bool stop = isTheStop(to);
    if (stop && std::strcmp(when, "before") == 0) kill(getpid(), SIGKILL);
    const int result = real(from, to);
    if (stop) kill(getpid(), SIGKILL);
    return result;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    return write<int (*)(const char*, const char*)>("rename", from, to);
}

// A link onto a file that is there fails, and the rename after it is the write.
extern "C" int link(const char* from, const char* to) {
    if (access(to, F_OK) == 0)
        return reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "link"))(from, to);
    return write<int (*)(const char*, const char*)>("link", from, to);
}
