/*
 * Carries a field drop from its spawn to its pickup. Init picks a landing spot and either starts
 * the pop or marks the drop as already lying still. LateUpdate plays the pop, and once isEnd is
 * set and the magnet is on it pulls the drop toward the living hero. ItemGot turns the drop code
 * into loot, health or experience on the run's play data, tells the stage and switches the object
 * off.
 */
#include "stage/SC_ItemDrop.h"

#include <algorithm>
#include <cmath>

#include "field/FieldBounds.h"
#include "field/FieldServices.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Item.h"
#include "tables/DB_Talent.h"

// Both tables are indexed by the drop code less the first code of its range, so their order and
// length must match the ranges tested below. Code 19 gives kEquipment[11], which is 20023, and
// code 40 gives kStarWatch[7], which is 20045.
int SC_ItemDrop::LootCode(int c) {
    static constexpr int kEquipment[] = {20011, 20021, 20031, 20041, 20051, 20061, 20012, 20022, 20032, 20042,
                                         20013, 20023, 20033, 20043, 20014, 20024, 20034, 20044, 20054, 20064};
    static constexpr int kStarWatch[] = {20016, 20026, 20036, 20046, 20015, 20025, 20035, 20045};
    switch (c) {
        case 0: return 0;
        case 1: return 1;
        case 4: return 100;
        case 5: return 101;
        case 6: return 102;
        case 7: return 103;
        case 28: return 5;
        case 29: return 106;
        case 30: return 13;
        case 31: return 200;
        case 32: return 201;
        default: break;
    }
    if (c >= 8 && c <= 27) return kEquipment[c - 8];
    if (c >= 33 && c <= 40) return kStarWatch[c - 33];
    return -1;
}

void SC_ItemDrop::Init(int TYPE, int GRADE, int VALUE, bool boss) {
    ItemType = TYPE;
    ItemGrade = GRADE;
    ItemValue = VALUE;
    isBoss = boss;
    qx::Vec2 lp = object()->localPosition();
    float x = lp.x, y = lp.y;
    const qx::Vec2 clamped = field::BackInside(lp, {300.0f, 600.0f}, {});
    object()->setLocalPosition(clamped);
    float b = boss ? 300.0f : 150.0f;
    // A drop at x = 250 from a common cell lands between 100 and 300, and a boss drop there
    // between -50 and 300. Both draws are made even when the drop will not pop, so each Init takes
    // the same two numbers from the shared random sequence.
    float tx = SharedRandom().Range(std::max(x - b, -300.0f), std::min(x + b, 300.0f));
    float ty = SharedRandom().Range(y - b, std::min(y + b, 600.0f));
    auto* ui = run(scene()).state();
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    if ((sc && sc->iEnemyTotalCount > 0) || boss) {
        popping_ = true;
        popTime_ = 0.0f;
        popFrom_ = clamped;
        popTo_ = {tx, ty};
    } else {
        // With no enemies counted on the stage, a drop that is not a boss's skips the pop and can
        // be pulled from its first frame.
        startPos = object()->position();
        isEnd = true;
    }
}

void SC_ItemDrop::LateUpdate() {
    float dt = scene().clock().deltaTime();
    if (popping_) {
        popTime_ += dt;
        float k = std::min(1.0f, popTime_ / 0.5f);
        // Halfway through the half second, k = 0.5 gives e = 0.875, so the drop covers most of its
        // way early and settles slowly.
        float e = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);  // ease-out cubic
        object()->setLocalPosition(popFrom_ + (popTo_ - popFrom_) * e);
        if (k >= 1.0f) {
            popping_ = false;
            // The flight is measured from this world position, so it must be stored before isEnd
            // lets the magnet part run, which can happen in this same frame.
            startPos = object()->position();
            isEnd = true;
        }
    }
    if (!isMagnetic || !isEnd) return;
    auto* pd = run(scene()).stats();
    SC_Player* hero = pd ? pd->scPlayer.get() : nullptr;
    if (!hero || hero->isPlayerDead) return;
    moveFloat += dt;
    // Below zero moveFloat is a countdown in seconds; above zero it becomes the share of the way
    // flown.
    if (moveFloat <= 0.0f) return;
    acc += dt * fRndMoveSPeed;
    // The product is carried into the next frame, so the share stays tiny while acc is small and
    // climbs quickly once acc passes 1.
    moveFloat = moveFloat * acc;
    float t = std::clamp(moveFloat, 0.0f, 1.0f);
    qx::Vec2 target = hero->object()->position();
    // The hero's position is read anew each frame, so the drop bends after a moving hero and sits
    // on him once t reaches 1.
    object()->setPosition(startPos + (target - startPos) * t);
}

void SC_ItemDrop::ItemGot() {
    if (!object()->activeSelf()) return;
    auto* pd = run(scene()).stats();
    auto* profile = DB_PlayerGameData::Ins();
    auto* ui = run(scene()).state();
    auto loot = [&](int code, bool coin) {
        bool matched = false;
        for (auto& e : pd->playingAcheiveItemList) {
            if (e.acheiveItemSubType != code) continue;
            if (coin && profile->Equip_Item_Acc_Add_BattleGetCoinPer() > 0.0f)
                ItemValue = ItemValue + field::RoundHalfEven(profile->Equip_Item_Acc_Add_BattleGetCoinPer() *
                                                             static_cast<float>(ItemValue));
            e.value += ItemValue;
            matched = true;
        }
        if (!matched) {
            pd->playingAcheiveItemList.emplace_back(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, code, ItemValue);
        }
    };
    const char* sound = nullptr;
    int c = ItemType;
    if (pd) {
        if (c == ITEM_DROP_GOLD) {
            loot(0, true);
            sound = "Stage/Rpg_A5_02035";
        } else if (c == ITEM_DROP_POTION) {
            // A fifth of base health with the nanocore talent, plus the charge talent; the armor
            // bonus then scales the whole sum. AddHP may add skill bonuses on top.
            float h = static_cast<float>(profile->Base_User_HP_MAX() + DB_Talent::TALENT_NANOCORE_BASE * (profile->getUserTalentNanoCore() + 1)) / 5.0f +
                      static_cast<float>(DB_Talent::TALENT_CHARGE_BASE * (profile->getUserTalentCharge() + 1));
            if (profile->Equip_Item_Armor_RecoveryItemEffect() > 0.0f)
                h = static_cast<float>(field::RoundHalfEven(h * (1.0f + profile->Equip_Item_Armor_RecoveryItemEffect())));
            pd->AddHP(static_cast<int>(h));
            sound = "Stage/Rpg_A5_02035";
        } else if (c == ITEM_DROP_EXP) {
            pd->AddEXP(ItemValue);
            sound = "Stage/Rpg_A5_02035";
        } else if ((c >= 8 && c <= 27) || (c >= 33 && c <= 40)) {
            if (ui) ui->CountStageEquipmentItemGot();
            loot(LootCode(c), false);
            sound = "Stage/sound_buy_item";
        } else if (LootCode(c) >= 0) {
            loot(LootCode(c), false);
            sound = (c == 1 || c == 28 || c == 30) ? "Stage/snake_jewel" : "Stage/Rpg_A5_04123";
        }
    }
    if (sound) field::PlaySound(sound);
    // The stage is told while the drop is still active; switching it off afterwards is what makes
    // a second contact return at the top.
    if (ui)
        if (auto* sc = ui->CurrentStage()) sc->GotDropItem(this);
    object()->SetActive(false);
}

// Where the drop lies and whether it is popping are not hashed, so two drops that differ just
// there give the same digest.
void SC_ItemDrop::Digest(uint64_t& h) const {
    qx::DigestValue(h, ItemType);
    qx::DigestValue(h, ItemValue);
    qx::DigestValue(h, moveFloat);
}
