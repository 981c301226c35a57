#include "ui/top_bar.h"

#include "data/data_manager.h"
#include "screens/home/game_main_ui.h"
#include "ui/texts.h"

void refreshTopBar() {
    const Info& info = userData().m_Info;
    GameMainUI& home = homeUI();
    home.m_Level->setText(grouped(info.user_level));
    home.m_Cash->setText(grouped(info.game_cash));
    home.m_Gold->setText(grouped(info.game_money));
    home.m_NickName->setText(info.nickname);
}
