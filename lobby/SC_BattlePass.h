// One row of the season pass: its level, the free and the paid reward, and their claim
// controls. Only the next unclaimed level within the pass level offers a claim per column, so
// levels are claimed in order, one per press.
#pragma once

#include <optional>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "tables/DB_ItemRewards.h"

class LobbyItemSlot;

class SC_BattlePass : public qx::Behaviour {
public:
    static SC_BattlePass* Build(qx::Scene& scene, qx::Object* parent, int index);

    int freeBattlePass() const { return freeBattlePass_; }
    int paidBattlePass() const { return paidBattlePass_; }
    int targetLevel() const { return targetLevel_; }
    const qx::ObjRef& Obj_Free_Lock() const { return Obj_Free_Lock_; }
    const qx::ObjRef& Obj_Free_Get() const { return Obj_Free_Get_; }
    const qx::ObjRef& Obj_Free_Check() const { return Obj_Free_Check_; }
    const qx::ObjRef& Obj_BattlePass_Lock() const { return Obj_BattlePass_Lock_; }
    const qx::ObjRef& Obj_BattlePass_Get() const { return Obj_BattlePass_Get_; }
    const qx::ObjRef& Obj_BattlePass_Check() const { return Obj_BattlePass_Check_; }
    // A level reached whose claim waits for the level before it: the claim, greyed, not pressable.
    const qx::ObjRef& Obj_Free_Wait() const { return Obj_Free_Wait_; }
    const qx::ObjRef& Obj_BattlePass_Wait() const { return Obj_BattlePass_Wait_; }
    const qx::ObjRef& Obj_BattlePass_Get_Glow() const { return Obj_BattlePass_Get_Glow_; }  // the paid control's first two children

    void Init(int level, std::optional<AcheiveItem> freeReward, std::optional<AcheiveItem> paidReward);
    void CreateReward(std::optional<AcheiveItem> reward, bool isFree);
    void BattlePassGet(int status);

private:
    std::optional<AcheiveItem> free_, paid_;
    friend class PopupBattlePass;
private:
    const int freeBattlePass_ = 1;
    const int paidBattlePass_ = 2;
    int targetLevel_ = 0;
    qx::ObjRef Obj_Free_Lock_;
    qx::ObjRef Obj_Free_Get_;
    qx::ObjRef Obj_Free_Check_;
    qx::ObjRef Obj_BattlePass_Lock_;
    qx::ObjRef Obj_BattlePass_Get_;
    qx::ObjRef Obj_BattlePass_Check_;
    qx::ObjRef Obj_Free_Wait_;
    qx::ObjRef Obj_BattlePass_Wait_;
    qx::Ref<qx::UILabel> Label_Free_Wait_;
    qx::Ref<qx::UILabel> Label_BattlePass_Wait_;
    qx::ObjRef Obj_BattlePass_Get_Text_;
    qx::ObjRef Obj_BattlePass_Get_Glow_;
    qx::Ref<qx::UILabel> Label_Free_Get_;
    qx::Ref<qx::UILabel> Label_BattlePass_Get_;
    qx::Ref<qx::UILabel> Label_BattlePass_Target_Level_;
    qx::ObjRef Trs_Free_;
    qx::ObjRef Trs_BattlePass_;
    qx::Ref<LobbyItemSlot> rewardFreeItem_;
    qx::Ref<LobbyItemSlot> rewardFreeEquipemnt_;
    qx::Ref<LobbyItemSlot> rewardPaidItem_;
    qx::Ref<LobbyItemSlot> rewardPaidEquipemnt_;
    RewardList freeAcheiveItemList_;
    RewardList paidAcheiveItemList_;
    bool isPressFree_ = false;
    bool isPressPaid_ = false;
};
