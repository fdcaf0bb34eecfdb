// The view of one consumable with a count: the character tab's twelve scrolls, keys, pieces and
// revive kits, and the reward rows of other screens. A tap opens the consumable popup.
#pragma once

#include <memory>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/ItemSystem.h"

class SC_EtcItem : public qx::Behaviour {
public:
    qx::Ref<qx::UISprite> Sprite_EtcItem_Icon;
    qx::Ref<qx::UILabel> Label_EtcItem_Count;
    qx::ObjRef Obj_Effect_Cash;
    std::unique_ptr<ItemSystem::ItemBase> itemEtc;
    int itemCount = 0;

    void Init(const ItemSystem::ItemBase* definition, int count, bool isEffect);
    void ShowPopUpEtcItemInfo();
};
