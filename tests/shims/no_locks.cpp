// Preloaded into the game by the tests of a profile on a filesystem that takes no lock, as some network ones are.
#include <sys/file.h>

#include <cerrno>

extern "C" int flock(int, int) {
    errno = ENOLCK;
    return -1;
}
