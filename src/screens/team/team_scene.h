#pragma once

#include "app/scene.h"

class TeamUI;

/// The character screen's scene. It stays loaded once it has been opened.
class TeamScene : public Scene {
public:
    Ref<TeamUI> m_TeamUI;

    void Open() override;
    void Close() override;
};
