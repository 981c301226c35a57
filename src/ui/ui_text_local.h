#pragma once

#include "app/prelude.h"
#include "data/master.h"

struct ALocalizeUITextItem {
    int str_no = 0;
    Ref<Text> text_comp;
};

struct LocalizeUITextGroup {
    std::string table_name = "string_ui";
    std::vector<ALocalizeUITextItem> ui_text_items;
};

/// A group whose table has an id column of its own.
struct LocalizeUITextGroup_Ref : LocalizeUITextGroup {
    std::string table_col = "string_ui_id";
};

/// What `textId="2100"` or `textId="string_msg:101"` puts on a Text. The nearest localiser at or above it fills it.
class StaticLabel : public Component {
public:
    std::string table = "string_ui";
    int str_no = 0;
};

/// Fills a screen's fixed labels from the text tables, one query a table. Nothing happens until the screen asks.
class StaticTextFiller : public Component {
public:
    /// A backslash and an n break the line. A label whose id has no row keeps its text; of a repeated id the given row
    /// counts.
    void reset_StaticText(RepeatedRow keep);

protected:
    using Groups = std::vector<LocalizeUITextGroup_Ref>;

    /// Those that code has set, besides the layout's labels.
    virtual std::optional<Groups> ownGroups() const = 0;
};

class UITextLocal : public StaticTextFiller {
public:
    std::optional<std::vector<LocalizeUITextGroup_Ref>> textGroup;

protected:
    std::optional<Groups> ownGroups() const override { return textGroup; }
};

class ReplaceLocalizeUIText : public StaticTextFiller {
public:
    std::optional<std::vector<LocalizeUITextGroup>> textGroup;

protected:
    std::optional<Groups> ownGroups() const override;
};

/// Runs the localiser on the screen's own node.
inline void resetStaticTexts(const Component& screen, RepeatedRow keep) {
    screen.get<StaticTextFiller>()->reset_StaticText(keep);
}
