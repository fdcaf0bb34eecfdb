// The owned item's screen texts and icon: names, grade, descriptions, the main stat and the
// option and special-option blocks of the information popup.
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/log.h"
#include "engine/ui/sprite.h"
#include "profile/ItemNumberText.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "texts/TD.h"

namespace PT = ProfileTables;
namespace NT = ItemNumberText;
using namespace ItemSystem;

namespace {

// The kind's definition copy, or an empty definition of the kind when the copy is missing.
template <class T>
const T& Or(const T* copy) {
    // One empty definition per kind type, built on first use and kept until exit, so the returned
    // reference never dangles. When a copy is passed, the reference lives only as long as the
    // item's own definition.
    static const T empty{};
    return copy ? *copy : empty;
}

// Both pointers stay null for an unknown kind, so callers test them before indexing.
struct KindTexts {
    const TextArray* names = nullptr;
    const TextArray* infos = nullptr;
};

// The result points into td and copies no text, so it must not outlive that table.
KindTexts TextsOf(const TD& td, int kind) {
    switch (kind) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: return {&td.ITEM_NAME_WEAPON, &td.ITEM_NAME_WEAPON_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: return {&td.ITEM_NAME_ARMOR, &td.ITEM_NAME_ARMOR_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: return {&td.ITEM_NAME_ACCESSORY, &td.ITEM_NAME_ACCESSORY_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_PET: return {&td.ITEM_NAME_PET, &td.ITEM_NAME_PET_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: return {&td.ITEM_NAME_SMARTWATCH, &td.ITEM_NAME_SMARTWATCH_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_BALL: return {&td.ITEM_NAME_BALL, &td.ITEM_NAME_BALL_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN: return {&td.ITEM_NAME_BODY_SKIN, &td.ITEM_NAME_BODY_SKIN_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN: return {&td.ITEM_NAME_HEAD_SKIN, &td.ITEM_NAME_HEAD_SKIN_INFO};
        case PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN:
            return {&td.ITEM_NAME_FACE_ACC_SKIN, &td.ITEM_NAME_FACE_ACC_SKIN_INFO};
        default: return {};
    }
}

// A grade outside the six colours gets no tag rather than a read past the table.
const std::string& GradeColor(const TD& td, int grade) {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller read it.
    static const std::string none;
    // With six colours, grades 0 to 5 pass, while -1 and 6 give the empty string.
    return grade >= 0 && grade < static_cast<int>(td.GRADE_COLOR.size()) ? td.GRADE_COLOR[static_cast<size_t>(grade)]
                                                                         : none;
}

// Both values are fractions, turned into percent only when the option block is written: an area of
// 1.5 reads 150%.
struct WeaponReach {
    float area = 0.0f, dash = 0.0f;
};
// Reach depends on the weapon type alone, never on grade or level.
WeaponReach ReachOf(WeaponType t) {
    switch (t) {
        case WeaponType::Racket: return {HXConfig::WEAPON_TYPE_RACKET_AREA, HXConfig::WEAPON_TYPE_RACKET_DASH_DISTANCE};
        case WeaponType::Hammer: return {HXConfig::WEAPON_TYPE_HAMMER_AREA, HXConfig::WEAPON_TYPE_HAMMER_DASH_DISTANCE};
        case WeaponType::MagicWand:
            return {HXConfig::WEAPON_TYPE_MAGIC_WAND_AREA, HXConfig::WEAPON_TYPE_MAGIC_WAND_DASH_DISTANCE};
        case WeaponType::Lightsaber:
            return {HXConfig::WEAPON_TYPE_LIGHT_SABER_AREA, HXConfig::WEAPON_TYPE_LIGHT_SABER_DASH_DISTANCE};
        case WeaponType::Wooden_Bat:
            return {HXConfig::WEAPON_TYPE_WOODEN_BAT_AREA, HXConfig::WEAPON_TYPE_WOODEN_BAT_DASH_DISTANCE};
        case WeaponType::Japanese_Sword:
            return {HXConfig::WEAPON_TYPE_DRAGON_BLADE_AREA, HXConfig::WEAPON_TYPE_DRAGON_BLADE_DASH_DISTANCE};
    }
    // Reached when the value matches no listed type, which can happen because a weapon without a
    // definition has its type cast from the item code. Both distances are then 0.
    return {};
}

// The leading space separates the number from the label before it: 12 becomes " +12".
std::string Plus(int v) { return " +" + std::to_string(v); }

// One special-option line; pet labels bring their own spacing, so they go without " : ".
void Line(std::string& out, const std::string& label, float stat, bool withColon = true) {
    // The break comes before the label, so callers can chain lines without tracking which is
    // first, and the last line leaves no trailing break.
    out += '\n';
    out += label;
    if (withColon) out += " : ";
    out += NT::GeneralPercent(stat);
    out += '%';
}

}  // namespace

void SC_EquipmentItem::SetUISprite(qx::UISprite* _targetSprite) const {
    std::string atlas = GetAtlas();
    // Both checks come before either setter, so a sprite is never left with a new atlas and an old
    // sprite name.
    if (atlas.empty() || !_targetSprite) return;
    _targetSprite->setAtlas(std::move(atlas));
    _targetSprite->setSpriteName(GetSpriteName());
}

std::string SC_EquipmentItem::GetItemGrade() const {
    const TD* td = TD::Ins();
    return td ? td->ITEM_GRADE[iItemGrade] : std::string();
}

std::string SC_EquipmentItem::GetItemName() const {
    const TD* td = TD::Ins();
    if (!td) return {};
    // Copied, because the name is appended to it and the colour table must stay unchanged. An
    // unknown kind adds no name and yields just the two tags.
    std::string out = GradeColor(*td, iItemGrade);
    if (const TextArray* names = TextsOf(*td, iItemType).names) out += (*names)[iItemCode];
    if (iItemType == PT::ITEM_TYPE_EQUIPMENT_ACCESSORY && OS_Support::LOG_SYSTEM)
        qx::log::Error("[ Equipment ] - iItemCode : " + std::to_string(iItemCode) + "\n");
    // Added even when the grade had no colour tag, so text placed after the name starts from white
    // either way.
    return out + "[ffffff]";
}

std::string SC_EquipmentItem::GetItemInfomation() const {
    const TD* td = TD::Ins();
    // The table is tested first because TextsOf takes it by reference; a missing table and an
    // unknown kind both end as a null list and an empty text.
    const TextArray* infos = td ? TextsOf(*td, iItemType).infos : nullptr;
    return infos ? (*infos)[iItemCode] : std::string();
}

std::string SC_EquipmentItem::GetMainOptionType() const {
    const TD* td = TD::Ins();
    if (!td) return {};
    // Keep these kinds in step with GetMainOptionValue, or a screen would show a label without a
    // number or a number without its label.
    switch (iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON:
        case PT::ITEM_TYPE_EQUIPMENT_BALL: return td->ATTACK;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR:
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: return td->MAX_HP;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY:
            // An accessory's label depends on whom its definition boosts, not on its code, so a
            // missing definition falls back to the target an empty ItemAcc holds.
            return td->ITEM_ACCESSORY_ATTACK_TARGETS[static_cast<int>(Or(itemAcc()).AttackTarget())];
        case PT::ITEM_TYPE_EQUIPMENT_PET: return td->PET_ATTACK;
        default: return {};
    }
}

std::string SC_EquipmentItem::GetMainOptionValue() const {
    // The kinds are listed although MainValue already returns 0 for the others: without the list a
    // costume would show " +0" instead of nothing. No text table is needed here, so the value
    // appears even when the labels cannot.
    switch (iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON:
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR:
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY:
        case PT::ITEM_TYPE_EQUIPMENT_PET:
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH:
        case PT::ITEM_TYPE_EQUIPMENT_BALL: return Plus(MainValue());
        default: return {};
    }
}

std::string SC_EquipmentItem::GetOptionInfomation() const {
    const TD* td = TD::Ins();
    if (!td) return {};
    std::string out;
    switch (iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: {
            // Read directly rather than through Or, since an empty weapon would report its own
            // default type and hide that the definition is missing.
            const ItemWeapon* w = itemWeapon();
            // Without a definition the type follows the code, as every weapon's type does.
            WeaponType type = w ? w->Weapon() : static_cast<WeaponType>(iItemCode);
            WeaponReach reach = ReachOf(type);
            out += td->ITEM_WEAPON_TYPE + td->ITEM_WEAPON_TYPE_LIST[static_cast<int>(type)];
            out += "\n" + td->ATTACK + Plus(GetWeaponFinalDamage());
            out += "\n" + td->ITEM_WEAPON_ATTACK_RAGNE + " " + std::to_string(NT::TruncatedPercent(reach.area)) + "%";
            out += "\n" + td->ITEM_WEAPON_DASH_DISTANCE + " " + std::to_string(NT::TruncatedPercent(reach.dash)) + "%";
            break;
        }
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR:
            out += td->ITEM_NAME_ARMOR_TYPE + td->ITEM_NAME_ARMOR_TYPE_LIST[iItemCode];
            out += "\n" + td->MAX_HP + Plus(GetArmorFinalHPUP());
            break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY:
            out += td->ITEM_ACCESSORY_ATTACK_TARGETS[static_cast<int>(Or(itemAcc()).AttackTarget())];
            out += Plus(GetAccFinalDamage());
            break;
        case PT::ITEM_TYPE_EQUIPMENT_PET:
            // The pet's type text follows the item code, so it holds without a definition; the
            // attack type further down comes from the definition and falls back to an empty pet's.
            out += td->ITEM_NAME_PET_TYPE + td->ITEM_NAME_PET_TYPE_LIST[iItemCode];
            out += "\n" + td->PET_ATTACK + Plus(GetPetFinalDamage());
            out += "\n" + td->ITEM_NAME_PET_WEAPON_TYPE +
                   td->ITEM_NAME_PET_WEAPON_TYPE_LIST[static_cast<int>(Or(itemPet()).petAttackType())];
            break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: {
            // The raw pointer is kept beside the reference because the grade test below must know
            // whether a definition exists; an empty one would answer with its default grade.
            const ItemSmartWatch* copy = itemSmartWatch();
            const ItemSmartWatch& s = Or(copy);
            // Option texts are read for codes 0 to 3 only. Another code skips the line, and the
            // block then starts with the blank line of the next part.
            if (iItemCode >= 0 && iItemCode <= 3) {
                // The fire and poison watches show a fraction as percent, the ice and lightning
                // ones a duration or count as it stands.
                bool fraction = iItemCode == 0 || iItemCode == 3;
                // For code 0 an option value of 0.5 gives 50, while for code 1 a value of 3.0
                // gives 3.
                int value = fraction ? NT::TruncatedPercent(s.optionValue()) : NT::Truncated(s.optionValue());
                // The target count fills {0} first and the result is passed on for {1}. The count
                // is plain digits, so it cannot bring in a placeholder of its own.
                std::string line = NT::Fill(td->ITEM_SMART_WATCH_OPTION[iItemCode], "{0}", std::to_string(s.targetCount()));
                out += NT::Fill(std::move(line), "{1}", std::to_string(value));
            }
            // The definition's grade decides when there is one, otherwise the item's own. A grade
            // of 2 shows no special line, 3 is the first that does.
            if ((copy ? copy->Grade() : iItemGrade) > 2)
                out += "\n\n" + NT::Fill(td->ITEM_SMART_WATCH_SPECIAL_OPTION, "{0}",
                                         std::to_string(NT::TruncatedPercent(s.addLastStageBlackMerchantPer())));
            out += "\n\n" + td->MAX_HP + Plus(GetSmartWatchFinalHPUP());
            break;
        }
        case PT::ITEM_TYPE_EQUIPMENT_BALL: {
            const ItemBall* copy = itemBall();
            const ItemBall& b = Or(copy);
            if (iItemCode >= 0 && iItemCode <= 3)
                out += NT::Fill(td->ITEM_STAR_BALL_OPTION[iItemCode], "{0}",
                                std::to_string(NT::TruncatedPercent(b.optionValue())));
            if ((copy ? copy->Grade() : iItemGrade) > 2) {
                // The text states the cost that remains, not the reduction: a base of 0.5 with a
                // ball value of 0.25 would show 25.
                const float cost = PT::DEVIL_SKILL_HP_MINUS - b.devilSkillHPMinus();
                out += "\n\n" + NT::Fill(td->ITEM_STAR_BALL_TYPE_SPECIAL_OPTION, "{0}",
                                         std::to_string(NT::TruncatedPercent(cost)));
            }
            out += "\n\n" + td->ATTACK + Plus(GetStarBallFinalDamage());
            break;
        }
        default: break;
    }
    return out;
}

std::string SC_EquipmentItem::GetSpecialOptionInfomation() const {
    const TD* td = TD::Ins();
    if (!td) return {};
    // The break and colour tag are written before any stat is checked, so an item with no
    // secondary stats, costumes included, still returns a non-empty string. Test for options by
    // the item's stats, not by whether this text is empty.
    std::string out = "\n" + GradeColor(*td, iItemGrade);
    switch (iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: {
            const ItemWeapon& w = Or(itemWeapon());
            // A weapon may slow its bearer, so its move speed shows whenever it is not 0.
            if (w.MoveSpeed() != 0.0f) Line(out, td->SPECIAL_OPTION_MOVESPEED, w.MoveSpeed());
            // From here on a stat must be above 0 to show: a move speed of -0.1 prints a line, a
            // damage rate of -0.1 does not.
            if (w.DamageRate() > 0.0f) Line(out, td->SPECIAL_OPTION_DAMAGE, w.DamageRate());
            if (w.CriticalDamageRate() > 0.0f) Line(out, td->SPECIAL_OPTION_CRITICAL_DAMAGE, w.CriticalDamageRate());
            if (w.InstantDeathRate() > 0.0f) Line(out, td->SPECIAL_OPTION_INSTANT_DEATH, w.InstantDeathRate());
            if (w.DamageMultiplierAdd() > 0.0f) Line(out, td->SPECIAL_OPTION_DAMAGE_MULTIPLIER, w.DamageMultiplierAdd());
            break;
        }
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: {
            const ItemArmor& a = Or(itemArmor());
            if (a.baseEvasion() > 0.0f) Line(out, td->SPECIAL_OPTION_EVASION, a.baseEvasion());
            if (a.recoveryItemEffectAdd() > 0.0f) Line(out, td->SPECIAL_OPTION_RECOVERY_ITEM_EFFECT, a.recoveryItemEffectAdd());
            if (a.dashCooltimeReduce() > 0.0f) Line(out, td->SPECIAL_OPTION_DASH_COOLTIME_REDUCE, a.dashCooltimeReduce());
            if (a.reducedDamageOnHitRate() > 0.0f)
                Line(out, td->SPECIAL_OPTION_REDUCED_DAMAGE_ON_HIT, a.reducedDamageOnHitRate());
            if (a.dashDistanceIncrease() > 0.0f)
                Line(out, td->SPECIAL_OPTION_DASH_DISTANCE_INCREASE, a.dashDistanceIncrease());
            // This is the percentage bonus to health, separate from the flat amount
            // GetOptionInfomation prints under MAX_HP.
            if (a.maxHealth_Per() > 0.0f) Line(out, td->SPECIAL_OPTION_MAX_HP, a.maxHealth_Per());
            break;
        }
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: {
            const ItemAcc& c = Or(itemAcc());
            if (c.evasionPer() > 0.0f) Line(out, td->SPECIAL_OPTION_EVASION, c.evasionPer());
            if (c.criticalPer() > 0.0f) Line(out, td->SPECIAL_OPTION_CRITICAL, c.criticalPer());
            // Accessories use a different label from the weapon's move speed and show it only as a
            // gain; evasion and maximum health share the armour's labels.
            if (c.moveSpeedPer() > 0.0f) Line(out, td->SPECIAL_OPTION_MOVE_SPEED_UP, c.moveSpeedPer());
            if (c.maxHealthPer() > 0.0f) Line(out, td->SPECIAL_OPTION_MAX_HP, c.maxHealthPer());
            if (c.battleGetCoinPer() > 0.0f) Line(out, td->SPECIAL_OPTION_GET_COIN, c.battleGetCoinPer());
            break;
        }
        case PT::ITEM_TYPE_EQUIPMENT_PET: {
            const ItemPet& p = Or(itemPet());
            // The final false drops the colon, so the number directly follows whatever spacing the
            // label ends with.
            if (p.petCriticalPer() > 0.0f) Line(out, td->SPECIAL_OPTION_PET_CRITICAL, p.petCriticalPer(), false);
            if (p.petDamagePer() > 0.0f) Line(out, td->SPECIAL_OPTION_PET_DAMAGE, p.petDamagePer(), false);
            break;
        }
        default: break;
    }
    return out + "[ffffff]";
}
