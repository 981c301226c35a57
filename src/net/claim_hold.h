#pragma once

#include "app/prelude.h"

/// Keeps a screen from sending a second claim or purchase while one is under way, and after its answer until the
/// screen has been drawn again from the list that the answer asks for: a quick second tap on a row that still shows
/// the old offer sends nothing.
class ClaimHold {
public:
    /// A claim, or a list that redraws the screen, is under way.
    bool held() const { return *m_requests > 0; }
    /// The `finished` of such a request: the hold lasts from now until the last of them has ended, however it ended.
    /// A claim's handler asks for its list before the claim's own request ends, so the hold goes on through both.
    Action hold() {
        ++*m_requests;
        return [requests = m_requests] { --*requests; };
    }

private:
    std::shared_ptr<int> m_requests = std::make_shared<int>(0);
};
