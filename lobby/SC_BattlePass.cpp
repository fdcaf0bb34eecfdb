/*
 * Draws one level of the season pass, with a free and a paid reward, and handles their claims.
 * Init compares the row's level with the profile's reached level and the last claimed level of
 * each side, and shows the matching control. A claim must take the next unclaimed level; it raises
 * the claimed level first, then resets the popup and grants a copy of the reward. The profile's
 * counters therefore decide what may be claimed, and the controls merely mirror them.
 */
#include "lobby/SC_BattlePass.h"

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "engine/log.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/UIManagerMainPlanet.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SC_EquipmentItem.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {

// The chapter map's banner shows the pass's level and marks again.
void PlanetInit() {
    if (UIManagerMainPlanet* planet = UIManagerMainPlanet::Ins()) planet->Init();
}

// Tells rewards shown as a counted item from those shown as equipment. CreateReward must ask this
// before testing its equipment range, because both cover the codes from 20000 to 20306: 20103 is a
// box, while 20113 leaves 13 after % 100 and is equipment.
bool IsConsumableCode(int c) {
    switch (c) {
        case 0: case 1: case 5: case 2: case 100: case 101: case 102: case 103: case 200: case 201: case 106: case 10:
        case 11: case 12: case 13: case 107: return true;
        default: break;
    }
    // The 28 random-equipment box codes: 20000-20006, 20100-20106, 20200-20206, 20300-20306.
    return c >= 20000 && c <= 20306 && (c % 100) <= 6;
}

}  // namespace

SC_BattlePass* SC_BattlePass::Build(qx::Scene& scene, qx::Object* parent, int index) {
    qx::Object* o = uibuild::Node(scene, "BattlePass_" + std::to_string(index + 1), parent);
    auto* self = o->AddComponent<SC_BattlePass>();
    uibuild::Sprite(scene, "Sprite_Row", o, "row_pass", {0, 0}, 620, 140, 10);
    uibuild::Sprite(scene, "Sprite_Level", o, "badge_level", {0, 0}, 84, 84, 11);
    self->Label_BattlePass_Target_Level_ = uibuild::Label(scene, "Label_BattlePass_Target_Level", o, "", {0, 0}, 32, 12);
    uibuild::Stroke(self->Label_BattlePass_Target_Level_.get());  // on the gold badge
    qx::Ref<SC_BattlePass> ref(self);
    // Builds one side of the row around x: the reward at x - 60 and its controls stacked at x +
    // 60. For the free side, x -170 puts them at -230 and -110. The controls share one spot, so
    // Init has to choose among them.
    auto column = [&](const char* side, float x, qx::ObjRef& trs, qx::ObjRef& lock, qx::ObjRef& get, qx::ObjRef& check,
                      qx::ObjRef& wait, qx::Ref<qx::UILabel>& waitLabel, qx::Ref<qx::UILabel>& label, int status) {
        qx::Object* t = uibuild::Node(scene, std::string("Trs_") + side, o, {x - 60, 0});
        trs = t;
        // The status is captured by value and tells BattlePassGet which side was pressed.
        get = lobby::MakeButton(scene, std::string("Obj_") + side + "_Get", o, "btn_green", {x + 60, 0}, 120, 60, 14,
                                [ref, status] {
                                    if (SC_BattlePass* s = ref.get()) s->BattlePassGet(status);
                                },
                                &label, 22);
        lock = uibuild::Sprite(scene, std::string("Obj_") + side + "_Lock", o, "icon_lock", {x + 60, 0}, 54, 60, 15)->object();
        check = uibuild::Sprite(scene, std::string("Obj_") + side + "_Check", o, "icon_check", {x + 60, 0}, 64, 56, 15)->object();
        // The claim of a level reached that waits for the level before it: the control greyed
        // out, with no touch area.
        qx::UISprite* plate = uibuild::Sprite(scene, std::string("Obj_") + side + "_Wait", o, "btn_gray", {x + 60, 0}, 120,
                                              60, 14, qx::Color::Bytes(190, 196, 210, 150));
        wait = plate->object();
        waitLabel = uibuild::Label(scene, "Label", plate->object(), "", {0, 0}, 22, 15, 104);
        waitLabel->color = qx::Color::Bytes(40, 46, 64);
    };
    column("Free", -170, self->Trs_Free_, self->Obj_Free_Lock_, self->Obj_Free_Get_, self->Obj_Free_Check_,
           self->Obj_Free_Wait_, self->Label_Free_Wait_, self->Label_Free_Get_, self->freeBattlePass_);
    column("BattlePass", 170, self->Trs_BattlePass_, self->Obj_BattlePass_Lock_, self->Obj_BattlePass_Get_,
           self->Obj_BattlePass_Check_, self->Obj_BattlePass_Wait_, self->Label_BattlePass_Wait_, self->Label_BattlePass_Get_,
           self->paidBattlePass_);
    // The paid control's first two children: its caption and its highlight.
    if (qx::Object* get = self->Obj_BattlePass_Get_.get()) {
        // Kept apart from the button so that Init can hide the caption and glow while the button
        // itself stays pressable under the lock.
        self->Obj_BattlePass_Get_Text_ = self->Label_BattlePass_Get_ ? self->Label_BattlePass_Get_->object() : nullptr;
        self->Obj_BattlePass_Get_Glow_ = uibuild::Sprite(scene, "Glow", get, "fx_cash_glow", {0, 0}, 150, 80, 13)->object();
    }
    lobby::FitLabels(o);
    return self;
}

void SC_BattlePass::Init(int level, std::optional<AcheiveItem> freeReward, std::optional<AcheiveItem> paidReward) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    free_ = freeReward, paid_ = paidReward;
    targetLevel_ = level;
    lobby::SetText(Label_BattlePass_Target_Level_, "[b]" + std::to_string(level));
    lobby::SetText(Label_Free_Get_, TD::Ins()->RECEIVE);
    lobby::SetText(Label_BattlePass_Get_, TD::Ins()->RECEIVE);
    // Everything goes off first, so a row filled a second time keeps no control from its former
    // state.
    for (auto* o : {&Obj_Free_Lock_, &Obj_Free_Get_, &Obj_Free_Check_, &Obj_Free_Wait_, &Obj_BattlePass_Lock_,
                    &Obj_BattlePass_Get_, &Obj_BattlePass_Check_, &Obj_BattlePass_Wait_})
        lobby::SetActive(*o, false);
    const bool owned = p.getBattlePassBuy() != HXConfig::BATTLE_PASS_DONT_PURCHASED;
    // Without the pass the bare paid button stays active beneath the lock: pressing it leads to
    // the purchase popup.
    if (!owned) {
        lobby::SetActive(Obj_BattlePass_Get_, true);
        lobby::SetActive(Obj_BattlePass_Get_Text_, false);
        lobby::SetActive(Obj_BattlePass_Get_Glow_, false);
        lobby::SetActive(Obj_BattlePass_Lock_, true);
    } else {
        lobby::SetActive(Obj_BattlePass_Get_Text_, true);
        lobby::SetActive(Obj_BattlePass_Get_Glow_, true);
    }
    if (p.getBattlePassLevel() < level) {
        lobby::SetActive(Obj_Free_Lock_, true);
        lobby::SetActive(Obj_BattlePass_Lock_, true);
    } else {
        // Claims go strictly in order. With level 5 reached and 2 claimed, row 2 shows the check,
        // row 3 the claim button, rows 4 and 5 the greyed one, and row 6 took the lock above.
        const int freeDone = p.getBattlePassFreeGetRewardedLevel(), paidDone = p.getBattlePassPaidGetRewardedLevel();
        if (level == freeDone + 1) lobby::SetActive(Obj_Free_Get_, true);
        else if (freeDone >= level) lobby::SetActive(Obj_Free_Check_, true);
        else lobby::SetActive(Obj_Free_Wait_, true);  // reached, after an unclaimed level
        if (level == paidDone + 1) lobby::SetActive(Obj_BattlePass_Get_, true);
        else if (paidDone >= level) lobby::SetActive(Obj_BattlePass_Check_, true);
        else if (owned) lobby::SetActive(Obj_BattlePass_Wait_, true);  // without the pass its lock stands
    }
    lobby::SetText(Label_Free_Wait_, TD::Ins()->RECEIVE);
    lobby::SetText(Label_BattlePass_Wait_, TD::Ins()->RECEIVE);
    CreateReward(freeReward, true);
    CreateReward(paidReward, false);
}

// Stores what a claim of this side will grant and makes its view. Without a reward the list stays
// empty, and a claim then raises the level but grants nothing.
void SC_BattlePass::CreateReward(std::optional<AcheiveItem> reward, bool isFree) {
    RewardList& list = isFree ? freeAcheiveItemList_ : paidAcheiveItemList_;
    list.clear();
    if (!reward) return;
    list.push_back(*reward);
    qx::Object* parent = (isFree ? Trs_Free_ : Trs_BattlePass_).get();
    if (!parent) return;
    const int code = reward->acheiveItemSubType;
    if (IsConsumableCode(code)) {
        qx::Ref<LobbyItemSlot>& view = isFree ? rewardFreeItem_ : rewardPaidItem_;
        // The view is made once for each side and kept, so filling the row again does not stack a
        // second one on it.
        if (view) return;
        LobbyItemSlot* s = LobbyItemSlot::Build(scene(), parent, "rewardItem", 100);
        s->DisableTouch();
        // Just the paid side glows, and there for gems, gold keys and the boxes 20300 to 20306.
        const bool glow = !isFree && (code == DB_Item::ITEM_TYPE_GEM || code == DB_Item::ITEM_TYPE_GOLD_KEY ||
                                      (code >= 20300 && code <= 20306));
        s->InitEtc(code, reward->value, glow);
        view = s;
    } else if (code >= 20000 && code <= 20999) {
        qx::Ref<LobbyItemSlot>& view = isFree ? rewardFreeEquipemnt_ : rewardPaidEquipemnt_;
        if (view) return;
        static constexpr int kTypes[7] = {0,
                                          DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON,
                                          DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR,
                                          DB_Item::ITEM_TYPE_EQUIPMENT_ACCESSORY,
                                          DB_Item::ITEM_TYPE_EQUIPMENT_PET,
                                          DB_Item::ITEM_TYPE_EQUIPMENT_SMARTWATCH,
                                          DB_Item::ITEM_TYPE_EQUIPMENT_BALL};
        // The digits of the code describe the item: 20324 has unit 4, a pet, and passes on 3 from
        // the hundreds and 2 from the tens. A unit of 0 or above 6 has no type, so the slot stays
        // without an item.
        const int unit = code % 10;
        LobbyItemSlot* s = LobbyItemSlot::Build(scene(), parent, "rewardEquipment", 100);
        s->DisableTouch();
        if (unit >= 1 && unit <= 6)
            s->InitItem(std::make_shared<SC_EquipmentItem>(0, kTypes[unit], (code / 100) % 10, (code / 10) % 10, 1));
        view = s;
    } else if (OS_Support::LOG_DB) {
        qx::log::Error("PopUpAcheiveItem -> Non Init() ");
    }
}

// Claims one side of this level. The connection and login gates come first, so a refused press
// changes neither flags nor profile.
void SC_BattlePass::BattlePassGet(int status) {
    if (lobby::RefuseDisconnected()) return;
    if (lobby::LoginGateRefuses()) return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    PopupBattlePass* popup = PopupBattlePass::Ins();
    const RewardList* list = nullptr;
    if (status == freeBattlePass_) {
        if (isPressFree_) return;
        isPressFree_ = true;
        // Refuses a level already claimed, not yet reached or out of turn. With 3 claimed and 5
        // reached, level 4 passes, while level 5 fails because 3 + 1 is not 5.
        if (p.getBattlePassFreeGetRewardedLevel() >= targetLevel_ || p.getBattlePassLevel() < targetLevel_ ||
            p.getBattlePassFreeGetRewardedLevel() + 1 != targetLevel_) {
            // The flag stays set if the level is already claimed; for a level refused as too early
            // it is cleared, so the row can be pressed again later.
            isPressFree_ = p.getBattlePassFreeGetRewardedLevel() >= targetLevel_;
            PlanetInit();
            return;
        }
        lobby::SetActive(Obj_Free_Get_, false);
        lobby::SetActive(Obj_Free_Check_, true);
        p.setBattlePassFreeGetRewardedLevel(p.getBattlePassFreeGetRewardedLevel() + 1);
        list = &freeAcheiveItemList_;
    } else if (status == paidBattlePass_) {
        if (isPressPaid_) return;
        // Tested before the flag is set, so a player sent to the purchase popup can press again
        // after buying the pass.
        if (p.getBattlePassBuy() != HXConfig::BATTLE_PASS_PURCHASED) {
            if (popup) popup->PressBallePassPopup();
            return;
        }
        isPressPaid_ = true;
        if (p.getBattlePassPaidGetRewardedLevel() >= targetLevel_ || p.getBattlePassLevel() < targetLevel_ ||
            p.getBattlePassPaidGetRewardedLevel() + 1 != targetLevel_) {
            isPressPaid_ = p.getBattlePassPaidGetRewardedLevel() >= targetLevel_;
            PlanetInit();
            return;
        }
        lobby::SetActive(Obj_BattlePass_Get_, false);
        lobby::SetActive(Obj_BattlePass_Check_, true);
        // Raised before the reset and the grant below, so the rows are redrawn with this level as
        // claimed and the next one open.
        p.setBattlePassPaidGetRewardedLevel(p.getBattlePassPaidGetRewardedLevel() + 1);
        list = &paidAcheiveItemList_;
    } else {
        // An unknown side claims nothing and just refreshes the map banner.
        PlanetInit();
        return;
    }
    const RewardList grant = *list;  // the reset below rebuilds the row's lists
    if (popup) popup->BattlePassReset();
    DB_ItemRewards::Acheive_Completed(grant, false, true, false);
    lobby::Sound("Game Victory/Rpg_A5_06176");
    PlanetInit();
}
