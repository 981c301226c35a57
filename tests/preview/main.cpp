// Saves a picture of one layout without running its scripts: zorvek-preview NAME FILE.png [NODE_TO_SHOW...]

#include <boost/core/demangle.hpp>

#include "engine/assets/layout.h"
#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"

using namespace engine;

namespace {

constexpr int SampleRows = 20;

// The name is that of the object's dynamic type, so a script derived from an engine class is
// removed too; only types whose own name lies in the engine namespace stay.
void removeScripts(const Node& root) {
    for (Component* component : root.componentsBelow(true))
        if (!boost::core::demangle(typeid(*component).name()).starts_with("engine::")) component->destroyComponent();
    Engine::current().step();
}

/// Empty labels show their names, and lists their templates in turn.
void fillWithSamples(const Node& root) {
    for (const Ref<Text>& label : root.getAllInChildren<Text>(true))
        if (label->text().empty()) label->setText(label->node()->name);
    for (const Ref<ListView>& list : root.getAllInChildren<ListView>(true))
        list->init(SampleRows, [](ListView& view, int index) {
            // The remainder cycles through the templates: with three of them, row 4 shows the
            // second and row 19 the second again.
            return view.newItem(view.templates[size_t(index) % view.templates.size()]->name);
        });
}

void preview(const std::string& name, const std::filesystem::path& picture, std::span<char*> hiddenNodes) {
    const std::shared_ptr<Layout> layout = Layout::named(name);
    if (!layout) throw std::runtime_error("there is no layout " + name);
    const Ref<Node> root = layout->createDetached();
    // Scripts go before the root is activated and given a parent, and samples follow so that no
    // script can overwrite them.
    removeScripts(*root);
    fillWithSamples(*root);
    root->setActive(true);
    for (const char* hidden : hiddenNodes) root->findDeep(hidden)->setActive(true);
    // The detached root needs a canvas above it to be drawn; this one supplies a plain background.
    root->setParent(Layout("ground", R"(<Canvas sortingLayer="Background" backgroundColor="#445"/>)").create());
    Engine::current().runFor(0.5);
    saveScreenshot(picture);
}

}  // namespace

int main(int count, char** arguments) {
    if (count < 3) {
        fmt::print(stderr, "usage: zorvek-preview LAYOUT FILE.png [NODE_TO_SHOW...]\n");
        return 2;
    }
    const Engine engine;
    // With exactly three arguments the span is empty and no extra node is shown. An unknown layout
    // throws inside the guard, whose result becomes exit code 0 or 1; 2 is kept for wrong usage.
    return guard("preview", [&] { preview(arguments[1], arguments[2], {arguments + 3, arguments + count}); }) ? 0 : 1;
}
