#pragma once

#include "engine/core/event.h"

namespace engine {

/// What a control reports: first to the handlers that its layout names, then to the listeners that code added.
template <class... Value>
class Signal : public Event<Value...> {
public:
    std::vector<BoundCall> calls;

    /// A handler without a fixed argument gets the value.
    void operator()(Value... value) const {
        for (const BoundCall& call : std::vector(calls)) {
            if (sizeof...(Value) == 0 || !call.argument.text.empty())
                call();
            else
                (call({fmt::format("{}", value), call.argument.node}), ...);
        }
        Event<Value...>::operator()(value...);
    }

    /// Listeners are not copied.
    void copyCalls(const Signal& source, const CloneMap& copies) {
        for (const BoundCall& call : source.calls) calls.push_back(call.copied(copies));
    }
};

}  // namespace engine
