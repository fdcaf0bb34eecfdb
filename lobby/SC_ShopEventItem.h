// One reward icon of an offer card: the reward's catalogue picture and amount, a sparkle for
// the valuable ones, and a tap that opens the costume panel or the consumable information.
#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace ItemSystem {
class ItemBase;
}

class SC_ShopEventItem : public qx::Behaviour {
public:
    static SC_ShopEventItem* Build(qx::Scene& scene, qx::Object* parent, int index);

    int ITEM_TYPE() const { return ITEM_TYPE_; }
    int ITEM_SUB_TYPE() const { return ITEM_SUB_TYPE_; }
        ItemSystem::ItemBase* itemEtc() const { return itemEtc_; }
    const qx::ObjRef& Object_PlusIcon() const { return Object_PlusIcon_; }

    void Init(int type, int subType, int value);
    void ShowPopUpEtcItemInfo();
    bool sparkles() const { return particleEffect_ && particleEffect_->activeSelf(); }
private:
    int ITEM_TYPE_ = 0;
    int ITEM_SUB_TYPE_ = 0;
    int VALUE_ = 0;
    ItemSystem::ItemBase* itemEtc_ = nullptr;
    qx::Ref<qx::UISprite> Sprite_EventItemIcon_;
    qx::Ref<qx::UILabel> Label_EventItemValue_;
    qx::ObjRef Object_PlusIcon_;
    qx::ObjRef effectIcon_;
    qx::ObjRef particleEffect_;
};
