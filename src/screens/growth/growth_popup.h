#pragma once

#include "engine/animation/tween.h"
#include "engine/core/database.h"
#include "ui/ui_base.h"

namespace engine {
class FadeGroup;
}
struct Character;
struct CharacterRecord;
class TeamUI;

/// What the training and the promotion popup share: the header, the frame's animation and the bottom zones.
class GrowthPopup : public UI_base {
public:
    Ref<TeamUI> teamUI;
    Ref<Node> contentScaler, closeBtnObj, nowActiveZone;
    Ref<FadeGroup> mCanvasGrp;
    Ref<Text> char_name, char_attack;
    Ref<Image> char_rank, char_icon;

protected:
    /// The character screen's selection; empty when it is neither an owned character nor an owned card.
    std::shared_ptr<CharacterRecord> shownUnit() const;
    /// Takes the server's record into the selection, and recomputes it and a card's carrier.
    void applyGrowth(const Character& record) const;
    void redrawMiddlePanel() const;

    void showPortrait(const std::string& grade, const std::string& model) const;
    void showNameAndPower(const std::string& name, const std::string& nickname, int64_t power) const;

    void playOpening();
    void playClosing();
    /// A fade-in that is still running starts over.
    void fadeInCloseButton();
    /// A switch that is still running ends at once.
    void switchZone(const Ref<Node>& zone);

    /// One frame of a held button. `seconds` restarts only when a repeat fires, so short presses add up.
    static void stepHold(float& seconds, bool& repeating, const Action& repeat);

private:
    Tween m_showing, m_switching, m_closeButtonFade;
};

/// The growth popups log each master query, with its values, as a warning before it runs.
void logGrowthQuery(std::string_view sql, const std::vector<int>& arguments);
/// Logs a master query and runs it.
std::vector<Row> loggedRows(std::string_view sql, const std::vector<int>& arguments);
/// The same where the last row counts.
std::optional<Row> lastLoggedRow(std::string_view sql, const std::vector<int>& arguments);
/// The `const` text of a currency, empty without one.
std::string currencyText(int constId);
int heldConsumables(int itemId);
