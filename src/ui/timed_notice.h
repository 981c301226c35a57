#pragma once

#include "app/prelude.h"

/// A notice that is hidden a while after it was last shown. Shown again before then, it stays for the whole time of
/// the new showing: the earlier showing no longer hides it.
class TimedNotice {
public:
    /// Shows `notice` now and hides it after `seconds` of real time. The wait runs on `host` and stops with it, as
    /// the host's own routines do.
    void show(Component& host, Ref<Node> notice, double seconds);

private:
    RoutineHandle m_hiding;
};
