#pragma once

#include "app/prelude.h"

struct ItemCatalogue;
struct Response;

/// Takes in the answer to a claim of mail or of a quest reward. Other holdings wait for another answer.
void applyClaim(const Response& answer);

/// A reward in one of two frames: that of character pieces, or the normal one. Its layout is `RewardFrames`.
class RewardSlotBase : public Component {
public:
    Ref<Node> CharacterObj, NormalObj;
    Ref<Text> ItemCount;
    Ref<Image> normalItemIcon, CharacterItemIcon;
    int m_Item_id = 0, m_const_id = 0, m_value = 0;

    void ChangeCharacter() const { chooseFrame(true); }
    void ChangeNormal() const { chooseFrame(false); }

protected:
    void setReward(int itemId, int constId, int amount);
    /// Tells whether the item has a picture.
    bool showItem(const ItemCatalogue& item) const;
    void showCurrencyFrame() const;

private:
    void chooseFrame(bool character) const;
};
