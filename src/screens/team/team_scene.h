#pragma once

#include "app/scene.h"
#include "ui/illustration.h"

class TeamUI;

/// The character screen's world: the selection in front of its backdrop.
class Team_InGame : public Component {
public:
    Ref<Node> m_InGame_Root;
    Ref<SpriteRenderer> m_MainCharacter, m_MainBackGround;
    Ref<MainCharacter> m_Spine_MainCharacter;

    /// False, with nothing changed, when it has no picture.
    bool draw(const CharacterCatalogue& figure, const StillPlacement& placement);
    /// At its team placement, with its backdrop.
    void drawCharacter(const CharacterCatalogue& character, float depth = 0);
};

/// The character screen's scene. It stays loaded once it has been opened.
class TeamScene : public Scene {
public:
    Ref<Team_InGame> m_Team_InGame;
    Ref<TeamUI> m_TeamUI;

    void Open() override;
    void Close() override;
    void Create();
    void PlayBack();
};
