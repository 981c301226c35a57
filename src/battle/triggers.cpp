#include "battle/triggers.h"

#include "data/spirit.h"

std::vector<SkillPartPtr> cardTriggerParts(const Unit& unit, const std::string& key) {
    std::vector<SkillPartPtr> parts;
    if (!unit.m_SpiritBoard) return parts;
    for (const auto& [slot, card] : unit.m_SpiritBoard->m_Dic_SpiritCard) {
        std::ranges::copy(card->triggerParts(key), std::back_inserter(parts));
    }
    return parts;
}

std::vector<SkillPartPtr> triggerPartsWithCards(const Unit& unit, const std::string& key) {
    auto parts = unit.triggerParts(key);
    std::ranges::copy(cardTriggerParts(unit, key), std::back_inserter(parts));
    return parts;
}

engine::Routine fireTriggers(std::vector<SkillPartPtr> parts,
                             std::function<engine::RoutineHandle(const SkillPartPtr&)> cast) {
    // A part never answers what it has caused. A skipping attack does not wait for its hit, so the causing cast may be
    // over by the time the walk reaches its part: hence the test ahead of the walk as well.
    const auto isRunning = [](const SkillPartPtr& part) { return part->runningCasts > 0; };
    std::erase_if(parts, isRunning);
    for (const auto& part : parts) {
        if (isRunning(part)) continue;
        if (part->m_NeedTurn != 0) {
            --part->m_NeedTurn;
            continue;
        }
        co_await cast(part);
        part->m_NeedTurn = part->devide_skill_condition_time;
    }
}
