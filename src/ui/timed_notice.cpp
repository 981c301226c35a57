/*
 * Shows a notice at once and holds one pending wait, replaced at each showing.
 */
#include "ui/timed_notice.h"

void TimedNotice::show(Component& host, Ref<Node> notice, double seconds) {
    m_hiding.stop();
    notice->setActive(true);
    m_hiding = host.startRoutine([notice, seconds]() -> Routine {
        co_await waitRealSeconds(seconds);
        // The notice may be gone when the wait ends.
        if (notice) notice->setActive(false);
    });
}
