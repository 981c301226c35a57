/*
 * Holds an exclusive flock on a file in the temporary folder, named after DISPLAY, from
 * construction to destruction. Processes with the same DISPLAY and temporary folder so wait for
 * each other.
 */
#include "tests/support/display_clipboard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace support {

DisplayClipboard::DisplayClipboard() {
    // A lock file named for the display: ":99" and "host:10.0" as "_99" and "host_10_0".
    const char* display = std::getenv("DISPLAY");
    std::string name = display ? display : "";
    for (char& letter : name) {
        const bool plain = (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') ||
                           (letter >= 'A' && letter <= 'Z') || letter == '-';
        if (!plain) letter = '_';
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("zorvek-clipboard" + name + ".lock");
    m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_file < 0) throw std::system_error(errno, std::generic_category(), "opening " + path.string());
    // Blocks until the holder lets go; a signal only restarts the wait.
    while (flock(m_file, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // close may change errno, so the error is kept first. The destructor does not run after a
        // throw here, hence the close by hand.
        const int error = errno;
        ::close(m_file);
        throw std::system_error(error, std::generic_category(), "locking " + path.string());
    }
}

DisplayClipboard::~DisplayClipboard() {
    // Closing the file ends the lock.
    ::close(m_file);
}

}  // namespace support
