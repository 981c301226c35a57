#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/registry.h"

namespace engine {

/// Calls its listeners in the order in which they were added, each inside the error guard. Listeners may be added and
/// removed during a call; one added meanwhile waits for the next.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    /// The subscription ends with `owner`.
    Id add(const Object* owner, Listener listener) {
        std::erase_if(m_entries, [](const auto& entry) { return !entry->live(); });
        m_entries.push_back(
            std::make_shared<Entry>(++m_lastId, owner ? owner->lifetime() : nullptr, std::move(listener)));
        return m_lastId;
    }
    Id add(Listener listener) { return add(nullptr, std::move(listener)); }
    template <class Owner, class Class, class... Parameters>
    Id add(Owner* owner, void (Class::*method)(Parameters...)) {
        return add(owner, [owner, method](Args... args) { (owner->*method)(args...); });
    }

    void remove(Id id) {
        removeWhere([id](const Entry& entry) { return entry.id == id; });
    }
    void removeAllOf(const Object* owner) {
        removeWhere([owner](const Entry& entry) { return entry.owner == owner->lifetime(); });
    }
    void clear() {
        removeWhere([](const Entry&) { return true; });
    }
    bool empty() const {
        return std::ranges::none_of(m_entries, [](const auto& entry) { return entry->live(); });
    }

    void operator()(Args... args) const {
        callEach([](const std::exception& error) { logCaught("listener", error); }, args...);
    }
    /// A call whose listeners' failures go to `onFailure` in place of the error guard's line. Each listener still runs.
    template <class OnFailure>
    void callEach(OnFailure onFailure, Args... args) const {
        for (const auto& entry : std::vector(m_entries)) {
            if (!entry->live()) continue;
            try {
                entry->listener(args...);
            } catch (const std::exception& error) {
                onFailure(error);
            }
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Lifetime> owner;
        Listener listener;
        bool removed = false;

        bool live() const { return !removed && (!owner || owner->alive); }
    };

    template <class Test>
    void removeWhere(Test test) {
        std::erase_if(m_entries, [&](const auto& entry) { return entry->removed = test(*entry); });
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    Id m_lastId = 0;
};

/// A handler that a layout names. Unlike a listener it follows its target when a template is copied.
struct BoundCall {
    Ref<Component> target;
    const MemberInfo* handler = nullptr;
    HandlerArgument argument;

    /// Inside the error guard; does nothing once the target is gone.
    void operator()() const { (*this)(argument); }
    /// With a value that the widget supplies, such as a slider's.
    void operator()(const HandlerArgument& given) const {
        if (target) guard(handler->name, [&] { handler->call(*target, given); });
    }
    BoundCall copied(const CloneMap& copies) const {
        return {copies(target), handler, {argument.text, copies(argument.node)}};
    }
};

}  // namespace engine
