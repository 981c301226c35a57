#pragma once

#include "ui/ui_base.h"

/// The four picture tutorials. A type is recorded as seen, in the preference of its name, when the player closes it.
class tutorial_Canvas : public UI_base {
public:
    using Pages = std::vector<Ref<Node>>;

    Ref<Node> m_Main_Tuto, m_Battle_Tuto, m_Equip_Tuto, m_Spirit_Tuto;
    Pages m_Main_Page, m_Battle_Page, m_Equip_Page, m_Spirit_Page;
    Ref<Canvas> m_Tutorial_Canvas;
    Ref<Image> Main1, Main2, Battle1, Battle2, Equip, Spirit1, Spirit2;

    int m_Current_page = 0;
    std::string m_Type;

    static bool wasSeen(const std::string& type);

    void SetCamera();
    void TutoOpen(const std::string& type);
    void TutoClose(const std::string& type);
    void PageInit();
    void PageNext() { turnTo(m_Current_page + 1); }
    void PagePrev() { turnTo(m_Current_page - 1); }

protected:
    void onStart() override;

private:
    struct Series {
        std::string_view type;
        Ref<Node> group;
        Pages pages;
    };

    std::vector<Series> allSeries() const;
    std::optional<Series> seriesOf(std::string_view type) const;
    void turnTo(int page);
};
