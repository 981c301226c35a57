// The VIP tab of the top-up screen. In `vip_system`, a type 1 row holds one benefit's value at each level (benefit 1
// is the level's threshold), and the type 2 rows list the benefits that each level's page shows.

#include "data/data_manager.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "screens/shop/ui_charge.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"vip_system", "type_no list_no string_id", "",
     "VIP0 VIP1 VIP2 VIP3 VIP4 VIP5 VIP6 VIP7 VIP8 VIP9 VIP10 VIP11 VIP12"},
}};

}  // namespace

namespace {

constexpr int HighestVipLevel = 12;

std::string levelColumn(int level) { return concat("VIP", std::clamp(level, 0, HighestVipLevel)); }

int vipThreshold(int level) {
    const auto thresholds = masterDb().column<std::string>(
        concat("select ", levelColumn(level), " from vip_system where type_no = 1 and list_no = 1"));
    return thresholds.empty() ? 0 : parseInt(replaceAll(thresholds.back(), ",", ""));
}

/// In the page's order; a benefit that the level lists twice shows once, at its first place. `Dec` is the id of the
/// benefit's text.
std::vector<UI_Charge::VipInfo> benefitsOf(int level) {
    const std::string column = levelColumn(level);
    // Logged as it is written here, the column named the second time in lower case.
    const std::string listed =
        concat("select ", column, " from vip_system where type_no = 2 and ", toLower(column), " != 'none' ");
    const std::string values =
        concat("select string_id, ", column, " from vip_system where type_no = 1 and list_no = ?");
    Debug::LogWarning(listed);

    std::vector<UI_Charge::VipInfo> benefits;
    std::vector<int> numbers;
    for (const int number : masterDb().column<int>(listed)) {
        if (!std::ranges::count(numbers, number)) numbers.push_back(number);
    }
    for (const int number : numbers) {
        logQuery(LogLevel::Warning, values, number);
        for (const Row& row : masterDb().query(values, number)) benefits.push_back({row[0], row[1]});
    }
    return benefits;
}

}  // namespace

void UI_Charge::showVipProgress(const payshoplistRes::Vip& vip) {
    const int level = userData().m_Info.vip_level;
    m_Current_VIP->setText(concat("VIP", level));
    if (level >= HighestVipLevel) {
        m_Next_VIP->setText("MAX");
        m_VIP_dec->setText("");
        return;
    }
    m_Next_VIP->setText(concat("VIP", level + 1));
    // The format is one of the screen's captions, read as one row of sub-queries: a repeated id gives its first row.
    if (const auto format = textToShow("string_ui", 6203, RepeatedRow::First))
        m_VIP_dec->setText(formatText(*format, vip.needEmerald - vip.payEmerald, level + 1));

    const int threshold = vipThreshold(level + 1);
    Debug::LogWarning(vip.payEmerald);
    const float share = threshold == 0 ? 0 : float(vip.payEmerald) / float(threshold);
    m_Current_Bar->node()->setWidth(m_MAX_Bar->node()->size().x * share);
}

void UI_Charge::SetVipInfo(int Viplevel_) {
    m_Current_vipInfoLevel = Viplevel_;
    std::string body;
    // The texts are read in one query, in the order of the benefits: of a repeated id the first row is its benefit's.
    for (const VipInfo& benefit : benefitsOf(Viplevel_)) {
        if (const auto format = findText("string_ui", benefit.Dec, RepeatedRow::First))
            body += formatText(*format, benefit.Value) + "\n";
    }
    m_VIP_level->setText(uiFormat(6207, RepeatedRow::Last, Viplevel_));
    m_VIP_Info_Text->setText(body);
}

void UI_Charge::NextVipInfo() { SetVipInfo(m_Current_vipInfoLevel + (m_Current_vipInfoLevel < HighestVipLevel)); }

void UI_Charge::PrevVipInfo() { SetVipInfo(m_Current_vipInfoLevel - (m_Current_vipInfoLevel > 0)); }
