#pragma once

#include "app/prelude.h"
#include "data/fwd.h"
#include "engine/widgets/input.h"

/// Beside an Animator: plays the battle effect that goes with each event of its clips.
class Sounds_ByUnit : public Component {
public:
    /// Hooks are named "<model>_activist_<skill number>". Whether there is one of this name; some are silent.
    static bool callHook(std::string_view name);

protected:
    void onCreate() override;
};

/// Keeps the sound manager's main character and spirit up to date, and greets the player on the first screen.
class Sounds_RecvNotify : public Component {
public:
    void onNotify_Changed_MainCharacter(int unitId, UnitType unitType, UnitPtr unitData, SpiritCardPtr spCard);
    void onNotify_Active_FirstScreen();

protected:
    void onEnable() override;
    void onDisable() override;
};

/// Over the main illustration: a tap on a collider named "Character" or "Character_UI" makes the character speak.
class CharClickCheck : public Component, public PointerHandler {
public:
    void onPointerClick(const PointerEvent& event) override { onClick(event.position); }
    void onClick(Vec2 screenPoint);

protected:
    void onStart() override;

private:
    static constexpr double soundPlayTerm = 0.6;

    double soundPlayedTime = 0;
    int soundPlayedCount = 0;
};
