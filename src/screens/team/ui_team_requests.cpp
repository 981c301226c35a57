// The team panel's requests and their answers.

#include "data/holdings.h"
#include "net/api_request.h"
#include "screens/team/line_up.h"
#include "screens/team/ui_team.h"

void UI_Team::SetTeam(int character_id, int Index, int TeamType, Action next) {
    const JsonObject keys{{"character_id", character_id}, {"index", Index}};
    if (!LineUp::exists(TeamType)) return;
    sendChange(TeamType == LineUp::PvE ? ApiRequest::Team_SetPve(keys) : ApiRequest::Team_SetPvp(keys), TeamType,
               std::move(next), false);
}

void UI_Team::TeamSwappve(int Index, int Index2, int TeamType, Action next) {
    Debug::LogWarning("기존 : ", Index, " 변경 : ", Index2);
    const JsonObject keys{{"index", Index}, {"index2", Index2}};
    if (!LineUp::exists(TeamType)) return;
    sendChange(TeamType == LineUp::PvE ? ApiRequest::team_swappve(keys) : ApiRequest::team_swappvp(keys), TeamType,
               std::move(next), false);
}

void UI_Team::UnLockTeam(int Index, int TeamType) {
    Debug::Log("해제 인덱스 : ", Index);
    const JsonObject keys{{"index", Index}};
    if (!LineUp::exists(TeamType)) return;
    sendChange(TeamType == LineUp::PvE ? ApiRequest::Team_UnLockPve(keys) : ApiRequest::Team_UnLockPvp(keys), TeamType,
               {}, true);
}

namespace {

// A removal labels its code and message; a league change is announced first, and the story line-up logs each member.
// A refused answer logs its code and message as an accepted one does; a refused league change logs the whole answer.
void logChange(const Response& answer, const Json& slots, bool isPvp, bool removal) {
    if (isPvp && !removal) Debug::LogWarning("pvp 편성");
    Debug::Log(removal ? "코드 : " : "", answer.code);
    Debug::Log(removal ? "메시지 : " : "", answer.message);
    if (!answer.accepted()) {
        if (isPvp && !removal) Debug::LogWarning(loggableAnswer(answer.tree));
        return;
    }
    if (isPvp) return;
    for (const auto& [slot, id] : slots.members()) {
        Debug::LogWarning("편성 ID : ", id.asString());
        Debug::LogWarning("편성 Index : ", slot);
    }
}

}  // namespace

void UI_Team::sendChange(ApiRequest request, int teamType, Action next, bool removal) {
    const bool isPvp = teamType == LineUp::PvP;
    const auto refused = [isPvp, removal](const Response& answer) { logChange(answer, {}, isPvp, removal); };
    send<Response>(this, std::move(request),
                   [this, teamType, isPvp, next, removal, panel = Ref<UI_Team>(this)](const Response& answer) {
                       const Json slots = answer.tree["data"]["team"][isPvp ? "pvp" : "pve"];
                       logChange(answer, slots, isPvp, removal);
                       applyHoldings(answer, Holdings::Info);
                       if (slots) dataManager().setLineUp(isPvp ? BattleType::BATTLE : BattleType::NORMAL, slots);
                       if (!panel) return;
                       m_confirmed[teamType] = LineUp(teamType).ids();
                       Create(teamType);
                       if (next) next();
                   },
                   {.refused = refused});
}

/// The endpoints change one slot at a time, so each request follows the answer to the one before.
void UI_Team::sendLineUp(const std::vector<int>& ids, int fromSlot, int teamType) {
    const std::map<int, int>& stored = m_confirmed[teamType];
    for (int slot = fromSlot; slot < std::ssize(ids); ++slot) {
        const auto held = std::ranges::find(stored, ids[slot], &std::pair<const int, int>::second);
        const Action rest = [this, ids, slot, teamType] { sendLineUp(ids, slot + 1, teamType); };
        if (held == stored.end()) return SetTeam(ids[slot], slot, teamType, rest);
        if (held->first != slot) return TeamSwappve(slot, held->first, teamType, rest);
    }
}
