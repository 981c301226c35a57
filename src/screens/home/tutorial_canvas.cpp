/*
 * Shows picture tutorials one page at a time and remembers in the preferences which were closed.
 * TutoOpen hides everything, then shows the first page of the requested series; m_Type and
 * m_Current_page then tell turnTo where the player is. TutoClose records the type it is given.
 */
#include "screens/home/tutorial_canvas.h"

#include "content/assetbundle_mgr.h"
#include "engine/platform/preferences.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "ui/resolution.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(tutorial_Canvas, UI_base, m_Main_Tuto, m_Battle_Tuto, m_Equip_Tuto, m_Spirit_Tuto, m_Main_Page,
                   m_Battle_Page, m_Equip_Page, m_Spirit_Page, m_Tutorial_Canvas, Main1, Main2, Battle1, Battle2, Equip,
                   Spirit1, Spirit2, TutoClose, PageNext, PagePrev);

namespace {

constexpr std::string_view Seen = "true";

}  // namespace

// Only the exact text "true" counts as seen.
bool tutorial_Canvas::wasSeen(const std::string& type) { return preferences().getString(type) == Seen; }

void tutorial_Canvas::onStart() {
    // The number completes the sprite's name, padded to three digits: 7 gives ui_tutorial_007. The
    // numbers skip 6, so they cannot be derived from the position in the list.
    for (const auto& [image, number] :
         {std::pair{Main1, 1}, {Main2, 2}, {Battle1, 3}, {Battle2, 4}, {Equip, 5}, {Spirit1, 7}, {Spirit2, 8}}) {
        image->setSprite(
            assetbundleMgr::inst()->LoadFrom<Sprite>("tutorial", fmt::format("ui_tutorial_{:03}", number)));
    }
}

void tutorial_Canvas::SetCamera() { useUiCamera(m_Tutorial_Canvas); }

// The type names are also the preference keys, so renaming one would make its tutorial count as
// unseen again.
std::vector<tutorial_Canvas::Series> tutorial_Canvas::allSeries() const {
    return {{"main", m_Main_Tuto, m_Main_Page},
            {"battle", m_Battle_Tuto, m_Battle_Page},
            {"equip", m_Equip_Tuto, m_Equip_Page},
            {"spirit", m_Spirit_Tuto, m_Spirit_Page}};
}

std::optional<tutorial_Canvas::Series> tutorial_Canvas::seriesOf(std::string_view type) const {
    for (const Series& series : allSeries()) {
        if (series.type == type) return series;
    }
    return std::nullopt;
}

// Covers all series, since the one shown last may differ from the one about to open.
void tutorial_Canvas::PageInit() {
    for (const Series& series : allSeries()) {
        series.group->setActive(false);
        for (const Ref<Node>& page : series.pages) page->setActive(false);
    }
}

void tutorial_Canvas::TutoOpen(const std::string& type) {
    PageInit();
    Open();
    resetStaticTexts(*this, RepeatedRow::Last);
    m_Current_page = 0;
    m_Type = type;
    if (const auto series = seriesOf(type)) {
        series->group->setActive(true);
        series->pages.at(0)->setActive(true);
    }
}

void tutorial_Canvas::turnTo(int page) {
    const auto series = seriesOf(m_Type);
    // With two pages, going on from page 1 asks for 2 and going back from page 0 asks for -1; both
    // are ignored.
    if (!series || page < 0 || page >= std::ssize(series->pages)) return;
    // The old page is hidden before m_Current_page changes, as that index is the only record of
    // which page is showing.
    series->pages.at(size_t(m_Current_page))->setActive(false);
    m_Current_page = page;
    series->pages.at(size_t(page))->setActive(true);
}

void tutorial_Canvas::TutoClose(const std::string& type) {
    // An unknown type closes the canvas without leaving a preference behind.
    if (seriesOf(type)) {
        preferences().setString(type, Seen);
        preferences().save();
    }
    Close();
}
