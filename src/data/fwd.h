#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

struct Add_Stats;
struct CharacterRecord;
struct Devide_skill;
struct Equipment;
struct Item_base;
struct jewel_Group;
struct PlayerUnit;
struct Skill_PlayBase;
struct SpiritBoard;
struct SpiritCard;
struct Unit;
class Skill_Active;
class UserData;

/// A reference from one model record to another that it does not own. It converts to and from `shared_ptr`, reads
/// as empty once the record is gone, and throws when it is used empty.
template <class T>
class Link {
public:
    Link() = default;
    Link(std::nullptr_t) {}
    template <std::convertible_to<std::shared_ptr<T>> Pointer>
    Link(const Pointer& target) : m_target(std::shared_ptr<T>(target)) {}

    std::shared_ptr<T> lock() const { return m_target.lock(); }
    operator std::shared_ptr<T>() const { return lock(); }
    explicit operator bool() const { return !m_target.expired(); }

    T* get() const { return lock().get(); }
    T& operator*() const { return *operator->(); }
    std::shared_ptr<T> operator->() const {
        auto target = lock();
        if (!target) throw std::logic_error("an empty link to a record was used");
        return target;
    }

    friend bool operator==(const Link& link, const Link& other) { return link.get() == other.get(); }
    friend bool operator==(const Link& link, const std::shared_ptr<T>& other) { return link.get() == other.get(); }
    friend bool operator==(const Link& link, std::nullptr_t) { return !link; }

private:
    std::weak_ptr<T> m_target;
};

using UnitPtr = std::shared_ptr<Unit>;
using PlayerUnitPtr = std::shared_ptr<PlayerUnit>;
using SpiritCardPtr = std::shared_ptr<SpiritCard>;
using SpiritBoardPtr = std::shared_ptr<SpiritBoard>;
using ItemPtr = std::shared_ptr<Item_base>;
using EquipmentPtr = std::shared_ptr<Equipment>;
using JewelGroupPtr = std::shared_ptr<jewel_Group>;
using SkillPtr = std::shared_ptr<Skill_PlayBase>;
using SkillPartPtr = std::shared_ptr<Devide_skill>;
using EffectPtr = std::shared_ptr<Skill_Active>;

using UnitList = std::vector<UnitPtr>;
/// Fighters name each other through links, so the battle must hold every fighter, fallen ones too, until it ends.
using UnitLinks = std::vector<Link<Unit>>;

inline UnitLinks toLinks(const UnitList& units) { return {units.begin(), units.end()}; }
inline UnitList toUnits(const UnitLinks& links) { return {links.begin(), links.end()}; }
