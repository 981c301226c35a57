#pragma once

#include <list>
#include <set>

#include "engine/assets/layout_source.h"
#include "engine/core/event.h"

namespace engine {

/// Collects a layout's scripts, fields and handlers while its nodes are built, and joins them when all are there.
class LayoutBinder {
public:
    void addScripts(Node& node, const LayoutAttribute& classes);
    void bind(Node& node, const LayoutAttribute& fields);
    /// For an attribute named like a field of one of the node's scripts. False when there is no such field.
    bool fillField(Node& node, const LayoutAttribute& field);
    void connect(Node& node, const LayoutAttribute& handlers, std::vector<BoundCall>& calls, bool givesValue);
    std::vector<Ref<Node>>& group(const std::string& name) { return m_groups[name]; }

    void finish();

private:
    struct Script {
        Node* node = nullptr;
        Component* component = nullptr;
        const ComponentType* type = nullptr;
        const LayoutAttribute* written = nullptr;
        std::set<const MemberInfo*> bound;
    };
    struct Member {
        Script* script = nullptr;
        const MemberInfo* info = nullptr;
    };
    struct Step {
        const LayoutAttribute* attribute = nullptr;
        std::function<void()> run;
    };
    using ScriptTest = std::function<bool(const Script&)>;

    Script* scriptOn(const Node& node, const ScriptTest& test);
    Script* scriptAbove(const Node& start, const ScriptTest& test);
    Member findMember(Node& start, const LayoutAttribute& attribute, std::string_view name, bool handler);
    Node& findNode(Node& start, std::string_view reference);
    BoundCall findCall(Node& node, const LayoutAttribute& attribute, std::string_view text, bool givesValue);
    static void assign(const Member& field, Node& node);
    void completeFields(Script& script);

    std::list<Script> m_scripts;
    std::unordered_map<const Node*, std::vector<Script*>> m_scriptsByNode;
    std::vector<Step> m_steps;
    std::map<std::string, std::vector<Ref<Node>>> m_groups;
};

}  // namespace engine
