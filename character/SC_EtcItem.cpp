/*
 * Fills an icon-and-count view from an item definition, keeping a clone of it and the count as the
 * state that a later ShowPopUpEtcItemInfo hands to the tab's popup.
 */
#include "character/SC_EtcItem.h"

#include <string>

#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/UIManagerMainCharacter.h"
#include "tables/DB_Item.h"

void SC_EtcItem::Init(const ItemSystem::ItemBase* definition, int count, bool isEffect) {
    // A null definition drops the earlier item and leaves the old icon standing, while the count
    // is still written.
    itemEtc = definition ? definition->ItemBaseClone() : nullptr;
    itemCount = count;
    if (Obj_Effect_Cash) Obj_Effect_Cash->SetActive(isEffect);
    if (auto* icon = Sprite_EtcItem_Icon.get(); icon && definition) {
        icon->setAtlas(definition->itemAtlas());
        icon->setSpriteName(definition->itemIcon());
        icon->keepAspectRatio = qx::AspectRatioSource::Free;
        icon->MakePixelPerfect();
        // The gold key is drawn at its own size; every other icon fits 80.
        if (definition->itemID() != DB_Item::ITEM_TYPE_GOLD_KEY && icon->width() > 0 && icon->height() > 0) {
            // The longer side becomes 80 and the ratio gives the other: a 120 by 60 icon has ratio
            // 2 and ends 80 wide and 40 high.
            icon->aspectRatio = static_cast<float>(icon->width()) / static_cast<float>(icon->height());
            if (icon->height() > icon->width()) {
                icon->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
                icon->setHeight(80);
            } else {
                icon->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                icon->setWidth(80);
            }
        }
    }
    if (auto* l = Label_EtcItem_Count.get()) l->setText("[B]x" + std::to_string(count));
}

void SC_EtcItem::ShowPopUpEtcItemInfo() {
    if (auto* tab = UIManagerMainCharacter::Ins())
        if (auto* popup = tab->popUpMainCharacterEtcItemInfo().get()) popup->ShowPopUp(itemEtc.get(), itemCount);
}
