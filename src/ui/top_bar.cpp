/*
 * Copies figures and nickname from the user's held data into the home screen's labels, and leaves
 * early while that screen or its UI is absent.
 */
#include "ui/top_bar.h"

#include "data/data_manager.h"
#include "screens/home/game_main_scene.h"
#include "screens/home/game_main_ui.h"
#include "ui/texts.h"

void refreshTopBar() {
    const Ref<GameMainScene>& home = gameGlobal().GameMainScene;
    if (!home || !home->m_GameMainUI) return;
    const Info& info = userData().m_Info;
    GameMainUI& bar = *home->m_GameMainUI;
    bar.m_Level->setText(grouped(info.user_level));
    // The emeralds are `game_cash`, the gold is `game_money`.
    bar.m_Cash->setText(grouped(info.game_cash));
    bar.m_Gold->setText(grouped(info.game_money));
    bar.m_NickName->setText(info.nickname);
}
