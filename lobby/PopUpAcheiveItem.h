// The items-acquired popup: what a grant has just given, as consumable slots (in the reward
// list's order; the all-scrolls record as six) followed by the owned items it created. It is
// also the grant routine's lobby while it exists: the shop lock and relabels go to the hub and
// the shop, the popup call comes here.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tables/DB_ItemRewards.h"

class LobbyItemSlot;

class PopUpAcheiveItem : public qx::Behaviour {
public:
    static PopUpAcheiveItem* Ins();
    static PopUpAcheiveItem* Build(qx::Scene& scene, qx::Object* parent);
    // Background height for n entries: 320 + 160 per further row of four.
    static int BackgroundHeight(int n) { return 320 + 160 * ((n - 1) / 4); }

    qx::Ref<qx::UISprite> Sprite_PopUp_BG;
    qx::Ref<qx::UILabel> Label_PopUp_Title, Label_Thankyou;
    qx::Ref<qx::UIGrid> Obj_AcheiveItemGrid;
    qx::ObjRef Obj_Thankyou;

    void ShowPopUp(const RewardList& acheiveItemList, const std::vector<OwnedItemPtr>& acheiveEquipmentItemList,
                   bool popUpActive, bool isTouch, bool isCashItem);
    void Exit();
    // The slots shown now, in creation order.
    std::vector<LobbyItemSlot*> Slots() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Install();
    std::unique_ptr<AcheiveLobby> lobby_;
};
