#include "app/scene.h"

#include "app/scene_manager.h"

namespace qel {

REGISTER_COMPONENT(Scene, Component, m_type, m_uiRoot);
OPTIONAL_FIELDS(Scene, m_uiRoot);

void Scene::onCreate() {
    m_name = GetEnumStringValue(m_type);
    SceneManager::inst()->AddScene(m_type, this);
}

void Scene::onDestroy() {
    // A second root of a type was never registered, and must not take the first one's place away.
    if (SceneManager::available() && SceneManager::inst()->isRegistered(*this)) {
        SceneManager::inst()->RemoveScene(m_type);
    }
    m_uiRoot = {};
}

void Scene::onEnable() {
    if (m_uiRoot) m_uiRoot->setActive(true);
}

void Scene::onDisable() {
    if (m_uiRoot) m_uiRoot->setActive(false);
}

}  // namespace qel
