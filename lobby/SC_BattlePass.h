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

    const int freeBattlePass = 1, paidBattlePass = 2;
    int targetLevel = 0;
    qx::ObjRef Obj_Free_Lock, Obj_Free_Get, Obj_Free_Check, Obj_BattlePass_Lock, Obj_BattlePass_Get, Obj_BattlePass_Check;
    qx::ObjRef Obj_BattlePass_Get_Text, Obj_BattlePass_Get_Glow;  // the paid control's first two children
    qx::Ref<qx::UILabel> Label_Free_Get, Label_BattlePass_Get, Label_BattlePass_Target_Level;
    qx::ObjRef Trs_Free, Trs_BattlePass;
    qx::Ref<LobbyItemSlot> rewardFreeItem, rewardFreeEquipemnt, rewardPaidItem, rewardPaidEquipemnt;
    RewardList freeAcheiveItemList, paidAcheiveItemList;
    bool isPressFree = false, isPressPaid = false;

    void Init(int level, std::optional<AcheiveItem> freeReward, std::optional<AcheiveItem> paidReward);
    void CreateReward(std::optional<AcheiveItem> reward, bool isFree);
    void BattlePassGet(int status);

private:
    std::optional<AcheiveItem> free_, paid_;
    friend class PopupBattlePass;
};
