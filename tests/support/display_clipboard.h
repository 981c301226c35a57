#pragma once

namespace support {

/// The X display's clipboard for this test alone while this lives. Every program on a display shares one clipboard, and
/// tests run side by side on one display: another test's copy between this one's copy and paste would paste its text
/// here. Tests that copy or paste through the display hold this from their start to their end, and so take turns; the
/// turn ends also when the test's process dies. Tests on other displays do not wait.
class DisplayClipboard {
public:
    /// Waits for the turn. Throws when the lock file cannot be opened.
    DisplayClipboard();
    DisplayClipboard(const DisplayClipboard&) = delete;
    DisplayClipboard& operator=(const DisplayClipboard&) = delete;
    ~DisplayClipboard();

private:
    int m_file = -1;
};

}  // namespace support
