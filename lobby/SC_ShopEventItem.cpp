/*
 * Shows one reward of an offer card and opens its details when tapped. Init looks the item up in
 * the table that belongs to its type, takes icon and atlas from it, and decides between an amount
 * label and a sparkle. It also stores type, sub type and value, which the tap handler reads at the
 * moment of the press, so Init has to run before the icon is of use. The plus sign is built here
 * but switched by the card, which knows whether another reward follows.
 */
#include "lobby/SC_ShopEventItem.h"

#include "base/UIBuild.h"
#include "lobby/LobbyServices.h"
#include "lobby/UIManagerMain.h"
#include "profile/ItemSystem.h"
#include "tables/DB_Item.h"

SC_ShopEventItem* SC_ShopEventItem::Build(qx::Scene& scene, qx::Object* parent, int index) {
    qx::Object* o = uibuild::Node(scene, "EventItem_" + std::to_string(index), parent);
    auto* self = o->AddComponent<SC_ShopEventItem>();
    // Depth 31 puts the sparkle behind the slot panel at 32 and the icon at 33, so it shows around
    // them.
    qx::UISprite* fx = uibuild::Sprite(scene, "particleEffect", o, "fx_sparkle", {0, 4}, 100, 100, 31);
    self->particleEffect_ = fx->object();
    self->effectIcon_ = uibuild::Sprite(scene, "effectIcon", o, "panel_slot", {0, 4}, 92, 92, 32)->object();
    self->Sprite_EventItemIcon_ = uibuild::Sprite(scene, "Sprite_EventItemIcon", o, "white", {0, 6}, 75, 75, 33);
    self->Label_EventItemValue_ = uibuild::Label(scene, "Label_EventItemValue", o, "", {0, -50}, 22, 34);
    self->Label_EventItemValue_->effect = qx::LabelEffect::Outline;
    self->Label_EventItemValue_->effectColor = qx::Color::Bytes(60, 40, 20);
    // The tile is 92 wide and the card's cells are 115 apart, so the gap runs from 46 to 69 from
    // this centre; 56 puts the plus inside it.
    qx::UILabel* plus = uibuild::Label(scene, "Object_PlusIcon", o, "[b]+", {56, 4}, 34, 34);
    plus->color = qx::Color::Bytes(170, 90, 10);  // amber on the cream card
    self->Object_PlusIcon_ = plus->object();
    // The touch area covers the 92 by 92 tile, not the amount below it or the plus beside it.
    o->AddComponent<qx::UIHitArea>(qx::Vec2{92, 92});
    auto* tap = o->AddComponent<qx::UIEventListener>();
    qx::Ref<SC_ShopEventItem> ref(self);
    tap->onClick = [ref] {
        if (SC_ShopEventItem* s = ref.get()) s->ShowPopUpEtcItemInfo();
    };
    lobby::FitLabels(o);
    return self;
}

void SC_ShopEventItem::Init(int type, int subType, int value) {
    ITEM_TYPE_ = type, ITEM_SUB_TYPE_ = subType, VALUE_ = value;
    // Sparkle off and amount on is the default. It is set again on each call, so an icon that last
    // showed a skin does not keep the skin's look.
    lobby::SetActive(particleEffect_, false);
    if (Label_EventItemValue_) Label_EventItemValue_->object()->SetActive(true);
    ItemSystem::ItemBase* found = nullptr;
    switch (type) {
        case DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON: found = DB_Item::getItemWeapon(subType); break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR: found = DB_Item::getItemArmor(subType); break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_ACCESSORY: found = DB_Item::getItemAcc(subType); break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_PET: found = DB_Item::getItemPet(subType); break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_SMARTWATCH: found = DB_Item::getItemSmartWatch(subType); break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_BALL: found = DB_Item::getItemitemBall(subType); break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN:
        case DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN:
        case DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN:
            // The three skin types share this case because they look alike and differ just in
            // their table. The last branch is the face accessory, the one type left after the two
            // tests.
            found = type == DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN   ? DB_Item::getItemHeadSkin(subType)
                    : type == DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN ? DB_Item::getItemBodySkin(subType)
                                                                     : DB_Item::getItemFaceAccSkin(subType);
            // A skin shows no amount; it gets the sparkle instead.
            if (Label_EventItemValue_) Label_EventItemValue_->object()->SetActive(false);
            lobby::SetActive(particleEffect_, true);
            break;
        case DB_Item::ITEM_TYPE_ETC:
        case DB_Item::ITEM_TYPE_OLD_ACHIVEMENT:
            found = DB_Item::getItemEtc(subType);
            // Among these items only the gold key, the gem and the random epic equipment sparkle;
            // the others keep the plain look with their amount.
            if (subType == DB_Item::ITEM_TYPE_GOLD_KEY || subType == DB_Item::ITEM_TYPE_GEM ||
                subType == DB_Item::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE)
                lobby::SetActive(particleEffect_, true);
            break;
        default: break;
    }
    // With an unknown type or a sub type not found, the icon and the stored item stay as they
    // were; on a new tile that is the plain white picture from Build.
    if (found) {
        itemEtc_ = found;
        if (qx::UISprite* s = Sprite_EventItemIcon_.get()) {
            // An item without an atlas name is looked up in the atlas the sprite already has.
            if (!found->itemAtlas().empty()) s->setAtlas(found->itemAtlas());
            s->setSpriteName(found->itemIcon());
        }
    }
    // Follows the sprite change because the fit depends on the new picture; 75 is the icon's size
    // from Build.
    lobby::FitLongerSide(Sprite_EventItemIcon_.get(), 75);
    // Written for skins too, where the label is hidden. A value of 5 reads "x5".
    lobby::SetText(Label_EventItemValue_, "[B]x" + std::to_string(value));
}

// Skins lead to the skin view and everything else to the item info popup, which gets the sub type
// and the amount but not the type.
void SC_ShopEventItem::ShowPopUpEtcItemInfo() {
    LobbyLinks& h = lobby::Links(scene());
    if (ITEM_TYPE_ == DB_Item::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN || ITEM_TYPE_ == DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN ||
        ITEM_TYPE_ == DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN) {
        // The character tab is selected before the skin view is asked for. Without a hub the tab
        // stays as it is and the skin view is still called.
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressTabButton_Character();
        h.UIManagerSkin(scene(), ITEM_TYPE_, ITEM_SUB_TYPE_);
        return;
    }
    h.ShowEtcItemInfo(scene(), ITEM_SUB_TYPE_, VALUE_);
}
