#include "app/startup/loading_scene.h"
#include "engine/web/web_view.h"
#include "tools/scaffolding/scene_probes.h"

namespace {

/// The menu of the test components, over the title screen: `zorvek --gallery`.
class TestGallery : public Component {
public:
    Ref<Node> m_Root, m_Menu, m_Stage;

    void OnClick_Open(Ref<Node> entry) {
        m_Menu->setActive(false);
        instantiate(entry, m_Stage);
    }

    void OnClick_Back() {
        // A web view is a root of its own, and would outlive its entry.
        if (const Ref<Tull_Test> test = m_Stage->getInChildren<Tull_Test>(); test && test->webView)
            test->webView->node()->destroy();
        m_Stage->destroyChildren();
        m_Menu->setActive(true);
    }

private:
    void onStart() override { startRoutine(showAfterUpdate()); }

    /// The entries need the content host's address, and must not start a second update beside the title's.
    Routine showAfterUpdate() {
        co_await waitUntil([] { return LoadingScene::inst() && LoadingScene::inst()->BundleDownload_Done(); });
        m_Root->setActive(true);
    }
};

REGISTER_COMPONENT(TestGallery, Component, m_Root, m_Menu, m_Stage, OnClick_Open, OnClick_Back);

}  // namespace
