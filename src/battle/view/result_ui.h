#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}

/// What a boss or league battle brought. It stays open, over the next battle, until the player closes it.
class ResultUI : public UI_base {
public:
    Ref<Node> m_Win, m_Lose, m_Win_pvp;
    /// The gold and experience, which the win and the loss share.
    Ref<Node> m_Amounts;
    Ref<Text> m_Exp_Text, m_Gold_Text;
    Ref<ListView> listView;
    Ref<Node> m_before_rank_normal, m_after_rank_normal;
    Ref<Text> m_before_rank_Text, m_after_rank_Text;
    Ref<Image> m_before_rank_High_Img, m_after_rank_High_Img;
    Ref<Text> m_mage_fight_point, m_fame_point;

    /// Fills and opens the panel; a sweep counts as a win.
    void showBossResult(bool won, int64_t gold, int64_t exp, const std::vector<ItemPtr>& items);
    void showLeagueWin(int rankBefore, int rankAfter, int leaguePoints, int fame);

    void Win_Open();
    void Lose_Open();
    void Win_Pvp_Open();
    void Win_Close();
    void Lose_Close() { Win_Close(); }
    void Win_Pvp_Close();

    void SetText();
    /// An `after_rank_` of 0 means that the rank has not changed.
    void SetRank(int before_rank_, int after_rank_);
    void GetIcon_Create(const std::vector<ItemPtr>& List_Item_base);
    Ref<Node> OnUpdate(ListView& view, int index);
    void GetGold(int64_t Gold_);
    void GetExp(int64_t Exp_);

protected:
    void onEnable() override;

private:
    void showPart(const Ref<Node>& part);

    std::vector<ItemPtr> m_List_Item;
    bool mIs_FirstActive = true;
};

/// A cell of the result panel's list.
class GetItemView : public Component {
public:
    Ref<Image> m_Bg, m_Icon;
    Ref<Text> m_Item_Name;

    void SetItem(const Item_base& item_Base);
};

/// The line that rises over the stage for an equipment won. It destroys itself after a second, or when it is hidden.
class GetItem : public UI_base {
public:
    Ref<Text> m_GetItem_Text;

    void SetText(const std::string& Text_);
    void Open() override;
    void StartMove();
    void _Destroy() { node()->destroy(); }

protected:
    void onDisable() override { _Destroy(); }
};
