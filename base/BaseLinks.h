// What the base services ask of the folders above them (see engine/links.h): the text
// language, the login and the treasure-box draw behind the platform-services object's entry
// points, the server client it keeps a handle on, and the profile and run values that some of
// the constants are computed from.
#pragma once

#include <functional>
#include <memory>
#include <tuple>

#include "engine/links.h"

class OS_Support;
class SC_EquipmentItem;

struct BaseLinks {
    // The language of the shown texts (TD.LANGUAGE as its number: 1 Korean, 2 Japanese, ...).
    std::function<int()> TextLanguage = [] { return 0; };
    static constexpr int kLanguageKorean = 1, kLanguageJapanese = 2;

    // OS_Login.StartLoginInit, started as a routine of the login object.
    std::function<void(int loginTryState)> StartLoginInit = [](int) {};
    // OS_Gacha.GetGachaItem and OS_Gacha.GetEquipmentItem.
    std::function<std::shared_ptr<SC_EquipmentItem>(int gachaType, bool addToInventory)> GetGachaItem =
        [](int, bool) { return std::shared_ptr<SC_EquipmentItem>(); };
    std::function<std::shared_ptr<SC_EquipmentItem>(int type, int grade, int code, bool addToInventory)> GetEquipmentItem =
        [](int, int, int, bool) { return std::shared_ptr<SC_EquipmentItem>(); };
    // Gives the platform-services object its handle on the server client (HXServerAction.Ins).
    std::function<void(OS_Support&)> AttachServerAction = [](OS_Support&) {};

    // The weapon kind of the current run (SC_PlayData.WEAPON_TYPE): 1 racket ... 6 dragon blade.
    std::function<int()> RunWeaponType = [] { return 1; };
    // The profile's supply talent level and the worn armour's dash cool-down reduction.
    std::function<int()> UserTalentSupply = [] { return 0; };
    std::function<float()> ArmorDashCooldownReduce = [] { return 0.0f; };

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"BaseLinks::TextLanguage", &BaseLinks::TextLanguage},
            qx::SlotOf{"BaseLinks::StartLoginInit", &BaseLinks::StartLoginInit},
            qx::SlotOf{"BaseLinks::GetGachaItem", &BaseLinks::GetGachaItem},
            qx::SlotOf{"BaseLinks::GetEquipmentItem", &BaseLinks::GetEquipmentItem},
            qx::SlotOf{"BaseLinks::AttachServerAction", &BaseLinks::AttachServerAction},
            qx::SlotOf{"BaseLinks::RunWeaponType", &BaseLinks::RunWeaponType},
            qx::SlotOf{"BaseLinks::UserTalentSupply", &BaseLinks::UserTalentSupply},
            qx::SlotOf{"BaseLinks::ArmorDashCooldownReduce", &BaseLinks::ArmorDashCooldownReduce}
        };
    }
};
