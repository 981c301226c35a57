#pragma once

#include "screens/shop/shop_records.h"
#include "ui/ui_base.h"

/// One entry of a reward: icon, count and name.
class BonusItem_view : public UI_base {
public:
    Ref<Image> m_Icon;
    Ref<Text> m_Count, m_ItemName;

    /// `Name` is "game_money", "game_cash", "fame_point" or the id of an item's name text. Shows the cell.
    void SetData(const std::string& itemPath, int Count, const std::string& Name);
};

/// A list row with a title, reward cells and one button for each state.
class RewardRow : public UI_base {
public:
    std::vector<Ref<BonusItem_view>> m_BonusItem_view;
    Ref<Text> m_Dec;
    std::vector<Ref<Node>> Btn;
    std::vector<Ref<Text>> Btn_Text;

    /// Hides the cells.
    void Init();
    /// Labels the three buttons "top up", "get" and "done".
    virtual void SetText();

protected:
    /// Gold, emeralds, fame and then the items, as far as the cells go.
    void showReward(const RewardBlock& reward);
    /// `ids` label the buttons from `first` on, read in one logged query that lists them and keeps their order. The
    /// query lists them as `listed` where that is given. An id without a row leaves its label's text.
    void setButtonTexts(std::initializer_list<int> ids, size_t first = 0, std::initializer_list<int> listed = {});
};
