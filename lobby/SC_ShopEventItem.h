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

    int ITEM_TYPE = 0, ITEM_SUB_TYPE = 0, VALUE = 0;
    ItemSystem::ItemBase* itemEtc = nullptr;
    qx::Ref<qx::UISprite> Sprite_EventItemIcon;
    qx::Ref<qx::UILabel> Label_EventItemValue;
    qx::ObjRef Object_PlusIcon, effectIcon, particleEffect;

    void Init(int type, int subType, int value);
    void ShowPopUpEtcItemInfo();
    bool sparkles() const { return particleEffect && particleEffect->activeSelf(); }
};
