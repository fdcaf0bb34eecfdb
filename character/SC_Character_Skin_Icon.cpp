/*
 * Builds one costume card, fills it from a list entry and carries out its preview, purchase and
 * wearing. Init stores the entry and sets picture, price and state; a tap, or Init itself for the
 * worn costume, leads to Press_Character_Skin, which updates the panel's selection and buttons.
 * Purchase and Equip change the player's profile first and then have the panel create its lists
 * again. Costume numbers on the card are one-based, while the profile's worn number and an owned
 * item's iItemCode are zero-based, hence the + 1 and - 1 in the comparisons.
 */
#include "character/SC_Character_Skin_Icon.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "character/CharacterSpend.h"
#include "character/SC_Character_Skin.h"
#include "character/UIManagerMainCharacter.h"
#include "core/SC_PopupMessage.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace PT = ProfileTables;

namespace {
// Looked up at each use instead of being stored in the icon. The result is null while there is no
// character tab or the tab has no panel, so callers test it first.
SC_Character_Skin* Panel() {
    auto* tab = UIManagerMainCharacter::Ins();
    return tab ? tab->characterSkin().get() : nullptr;
}
}  // namespace

// Creates the widgets and the tap handler but no costume data; Init must follow to give the card
// its picture, price and state.
SC_Character_Skin_Icon* SC_Character_Skin_Icon::Build(qx::Scene& scene, qx::Object* parent, const std::string& name) {
    qx::Object* o = uibuild::Node(scene, name, parent);
    auto* self = o->AddComponent<SC_Character_Skin_Icon>();
    self->Sprite_Character_Skin_Icon_Background_ = uibuild::Sprite(scene, "Background", o, "panel_slot", {0, 0}, 120, 150, 20);
    self->Sprite_Character_Skin_Icon_Foreground_ = uibuild::Sprite(scene, "Foreground", o, "ring", {0, 14}, 100, 100, 21);
    self->Sprite_Character_Skin_Icon_ = uibuild::Sprite(scene, "Sprite_Character_Skin_Icon", o, "", {0, 14}, 80, 80, 22);
    self->Obj_Lock_ = uibuild::Sprite(scene, "Obj_Lock", o, "main_icon_lock", {-40, 50}, 34, 34, 24)->object();
    self->Obj_Select_ = uibuild::Sprite(scene, "Obj_Select", o, "ring", {0, 0}, 132, 162, 25, qx::Color::Bytes(255, 220, 60))->object();
    self->Obj_New_ = uibuild::Sprite(scene, "Obj_New", o, "circle", {44, 60}, 24, 24, 25, qx::Color::Bytes(235, 50, 50))->object();
    // Shared look of the small captions: the text shrinks to stay inside 110 by 28, so long
    // translations do not spill out of the card.
    auto label = [&scene](const char* n, qx::Object* p, qx::Vec2 pos) {
        auto* l = uibuild::Label(scene, n, p, "", pos, 20, 26);
        l->setOverflow(qx::TextOverflow::ShrinkContent);
        l->setSize(110, 28);
        l->effect = qx::LabelEffect::Outline;
        return l;
    };
    // Price, worn, bought and not-for-sale captions all sit at the same spot, so Init has to
    // switch their nodes to keep them from covering each other.
    qx::Object* price = uibuild::Node(scene, "Obj_Character_Skin_Price", o, {0, -52});
    self->Obj_Character_Skin_Price_ = price;
    self->Sprite_Character_Skin_Goods_ = uibuild::Sprite(scene, "Sprite_Character_Skin_Goods", price, "main_icon_gem", {-36, 0}, 26, 26, 26);
    self->Label_Character_Skin_Price_ = label("Label_Character_Skin_Price", price, {12, 0});
    // Narrower than the other captions to leave room for the currency picture. Measured from their
    // centres, the picture spans -49 to -23 and the label -23 to 47, so the two just meet.
    self->Label_Character_Skin_Price_->setSize(70, 28);
    self->Obj_Character_Skin_Equip_ = uibuild::Node(scene, "Obj_Character_Skin_Equip", o, {0, -52});
    self->Label_Character_Skin_Equip_Mount_ = label("Label_Character_Skin_Equip_Mount", self->Obj_Character_Skin_Equip_.get(), {0, 0});
    self->Obj_Character_Skin_Purchased_ = uibuild::Node(scene, "Obj_Character_Skin_Purchased", o, {0, -52});
    self->Label_Character_Skin_Purchased_ = label("Label_Character_Skin_Purchased", self->Obj_Character_Skin_Purchased_.get(), {0, 0});
    self->Obj_Character_Skin_Not_Available_Purchased_ = uibuild::Node(scene, "Obj_Character_Skin_Not_Available_Purchased", o, {0, -52});
    self->Label_Character_Skin_Available_Purchased_ =
        label("Label_Character_Skin_Available_Purchased", self->Obj_Character_Skin_Not_Available_Purchased_.get(), {0, 0});
    self->Label_Character_Skin_Available_Purchased_->setSize(112, 46);  // two short lines
    auto* l = o->AddComponent<qx::UIEventListener>();
    l->onClick = [self] { self->Press_Character_Skin(); };
    // The same 120 by 150 as the background, so a tap anywhere on the card counts.
    o->AddComponent<qx::UIHitArea>(qx::Vec2{120, 150});
    return self;
}

// Maps the entry's skinType to the panel's SkinType. Values 0 to 2 are taken as a SkinType
// already; the rest are compared with the item type codes, and an unknown one gives -1, which
// callers must test before using it as an index.
int SC_Character_Skin_Icon::kind() const {
    switch (dbitemTargetSkin_.skinType) {
        case SC_Character_Skin::HAED:
        case SC_Character_Skin::BODY:
        case SC_Character_Skin::FACE_ACC: return dbitemTargetSkin_.skinType;
        default: break;
    }
    // The lists' entries carry the item type; both forms name a kind.
    switch (dbitemTargetSkin_.skinType) {
        case PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN: return SC_Character_Skin::HAED;
        case PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN: return SC_Character_Skin::BODY;
        case PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN: return SC_Character_Skin::FACE_ACC;
        default: return -1;
    }
}

// Fills the card in two passes: first the worn or bought caption by comparison with the profile,
// then lock, price and colours by purchase status. For the worn costume it also changes the
// panel's selection, so calling it is more than a redraw.
void SC_Character_Skin_Icon::Init(const DB_Item_Skin& entry, bool isNewSkin) {
    TD* td = TD::Ins();
    if (Label_Character_Skin_Equip_Mount_) Label_Character_Skin_Equip_Mount_->setText(td->MOUNTED);
    if (Label_Character_Skin_Purchased_) Label_Character_Skin_Purchased_->setText(td->PURCHASE_COMPLETED);
    if (Label_Character_Skin_Available_Purchased_) Label_Character_Skin_Available_Purchased_->setText(td->NOT_AVAILABLE_PURCHASED);
    // State left by an earlier entry is cleared first, since the branches below mostly switch
    // things on. The price node is not in this list; the status switch further down sets it.
    for (const qx::ObjRef& o : {Obj_Lock_, Obj_Select_, Obj_Character_Skin_Equip_, Obj_Character_Skin_Purchased_,
                                Obj_Character_Skin_Not_Available_Purchased_})
        if (o) o->SetActive(false);
    if (Obj_New_) Obj_New_->SetActive(isNewSkin);
    // Must be stored before kind() and Press_Character_Skin run, because both read the member and
    // not the parameter.
    dbitemTargetSkin_ = entry;
    int k = kind();
    int number = entry.skinItemID;
    if (k >= 0) {
        qx::UISprite* pic = Sprite_Character_Skin_Icon_.get();
        if (k == SC_Character_Skin::HAED) DB_Item::HeadSkinSpriteSet(number, pic);
        if (k == SC_Character_Skin::BODY) DB_Item::BodySkinSpriteSet(number, pic);
        if (k == SC_Character_Skin::FACE_ACC) DB_Item::FaceAccSkinSpriteSet(number, pic);
        // With a worn number of 2 in the profile, the card whose skinItemID is 3 is the worn one.
        // This test comes before the purchase status, so a worn costume shows the worn caption
        // instead of the bought one.
        if (number == SC_Character_Skin::WornNumber(k) + 1) {
            if (Obj_Character_Skin_Equip_) Obj_Character_Skin_Equip_->SetActive(true);
            // The worn costume selects itself, so filling a list also sets that kind's selection,
            // name and buttons without a tap.
            Press_Character_Skin();
        } else if (entry.skinPurchaseStatus == HXConfig::CHARACTER_SKIN_PURCHASED) {
            if (Obj_Character_Skin_Purchased_) Obj_Character_Skin_Purchased_->SetActive(true);
        } else if (entry.skinPurchaseStatus == HXConfig::CHARACTER_SKIN_NOT_AVAILABLE_PURCHASED) {
            if (Obj_Character_Skin_Not_Available_Purchased_) Obj_Character_Skin_Not_Available_Purchased_->SetActive(true);
        }
        auto [currency, price] = SC_Character_Skin::PriceOf(k, number);
        if (Label_Character_Skin_Price_) Label_Character_Skin_Price_->setText(std::to_string(price));
        // Every currency other than coins is drawn with the gem picture.
        if (Sprite_Character_Skin_Goods_)
            Sprite_Character_Skin_Goods_->setSpriteName(currency == DB_Item::ITEM_TYPE_COIN ? "main_icon_gold" : "main_icon_gem");
    }
    auto show = [](const qx::ObjRef& o, bool on) {
        if (o) o->SetActive(on);
    };
    // Cards not owned get a half-grey picture and the lock colours, whether or not they are for
    // sale.
    auto colours = [this](bool unlocked) {
        if (Sprite_Character_Skin_Icon_) Sprite_Character_Skin_Icon_->color = unlocked ? qx::Color::White() : qx::Color::Bytes(128, 128, 128);
        if (Sprite_Character_Skin_Icon_Background_) Sprite_Character_Skin_Icon_Background_->color = unlocked ? BG_UNLOCK_COLOR : BG_LOCK_COLOR;
        if (Sprite_Character_Skin_Icon_Foreground_) Sprite_Character_Skin_Icon_Foreground_->color = unlocked ? FG_UNLOCK_COLOR : FG_LOCK_COLOR;
    };
    // Runs after the caption choice above and settles the lock, price and tint. The purchased case
    // leaves the worn and bought captions as they were set; an unknown status leaves everything as
    // it stands.
    switch (entry.skinPurchaseStatus) {
        case HXConfig::CHARACTER_SKIN_PURCHASED:
            show(Obj_Lock_, false), show(Obj_Character_Skin_Price_, false), show(Obj_Character_Skin_Not_Available_Purchased_, false);
            colours(true);
            break;
        case HXConfig::CHARACTER_SKIN_DONT_PURCHASED:
            show(Obj_Lock_, true), show(Obj_Character_Skin_Price_, true), show(Obj_Character_Skin_Purchased_, false);
            show(Obj_Character_Skin_Not_Available_Purchased_, false);
            colours(false);
            break;
        case HXConfig::CHARACTER_SKIN_NOT_AVAILABLE_PURCHASED:
            show(Obj_Lock_, true), show(Obj_Character_Skin_Not_Available_Purchased_, true);
            show(Obj_Character_Skin_Price_, false), show(Obj_Character_Skin_Purchased_, false);
            colours(false);
            break;
        default: break;
    }
    // Fits the picture into 80 by 80 without distortion. The ratio lock of an earlier Init is
    // released before the size is measured, then the longer side is set to 80 and leads: 120 by 60
    // has ratio 2, so the width becomes 80 and the height follows at 40. A square picture takes
    // the height branch.
    if (auto* pic = Sprite_Character_Skin_Icon_.get()) {
        pic->keepAspectRatio = qx::AspectRatioSource::Free;
        pic->MakePixelPerfect();
        // Guards the division below; a picture with no size keeps its free ratio.
        if (pic->width() > 0 && pic->height() > 0) {
            pic->aspectRatio = static_cast<float>(pic->width()) / static_cast<float>(pic->height());
            if (pic->width() > pic->height()) {
                pic->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                pic->setWidth(80);
            } else {
                pic->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
                pic->setHeight(80);
            }
        }
    }
}

// Makes this costume the panel's selection for its kind, shows its name, picks the matching button
// and refreshes the preview. It changes neither ownership nor what is worn. Without a panel or a
// known kind, just the selection mark is set.
void SC_Character_Skin_Icon::Press_Character_Skin() {
    SC_Character_Skin* panel = Panel();
    int k = kind();
    if (panel && k >= 0) {
        panel->UnSelectAllSkin(k, dbitemTargetSkin_);
        TD* td = TD::Ins();
        const TextArray& names = k == SC_Character_Skin::HAED   ? td->ITEM_NAME_HEAD_SKIN
                                 : k == SC_Character_Skin::BODY ? td->ITEM_NAME_BODY_SKIN
                                                                : td->ITEM_NAME_FACE_ACC_SKIN;
        // Names are indexed from zero, so costume 1 reads names[0]; skinItemID must be at least 1.
        if (auto* l = panel->kind(k).name.get()) l->setText(names[dbitemTargetSkin_.skinItemID - 1]);
    }
    // Set after UnSelectAllSkin, so whatever that call does to the marks of this kind, the pressed
    // card ends up marked.
    if (Obj_Select_) Obj_Select_->SetActive(true);
    if (!panel || k < 0) return;
    SC_Character_Skin::Kind& kd = panel->kind(k);
    auto show = [](const qx::ObjRef& o, bool on) {
        if (o) o->SetActive(on);
    };
    bool worn = dbitemTargetSkin_.skinItemID == SC_Character_Skin::WornNumber(k) + 1;
    // Each known status sets all four objects, so exactly one is left showing: Buy, Equip, worn or
    // not for sale. An owned costume is split by worn; an unknown status keeps the previous
    // buttons.
    switch (dbitemTargetSkin_.skinPurchaseStatus) {
        case HXConfig::CHARACTER_SKIN_PURCHASED:
            show(kd.buy, false), show(kd.equip, !worn), show(kd.mount, worn), show(kd.notAvailable, false);
            break;
        case HXConfig::CHARACTER_SKIN_DONT_PURCHASED:
            show(kd.buy, true), show(kd.equip, false), show(kd.mount, false), show(kd.notAvailable, false);
            break;
        case HXConfig::CHARACTER_SKIN_NOT_AVAILABLE_PURCHASED:
            show(kd.buy, false), show(kd.equip, false), show(kd.mount, false), show(kd.notAvailable, true);
            break;
        default: break;
    }
    panel->DressSelections();
    // A press made by Init while the card is hidden still changes the selection but schedules no
    // scrolling.
    if (object()->activeInHierarchy()) StartRoutine(OnCenter());
}

// Delays the scroll by half a second of unscaled time, so a paused or slowed game clock does not
// hold it up. The panel is looked up after the wait because it may be gone by then.
qx::Routine SC_Character_Skin_Icon::OnCenter() {
    co_await qx::WaitSecondsUnscaled(0.5f);
    if (SC_Character_Skin* panel = Panel()) panel->CenterOn(kind(), this);
}

// Asks first; the purchase itself runs from the popup's callback, so without a popup object
// nothing is bought.
void SC_Character_Skin_Icon::Purchase_Skin() {
    TD* td = TD::Ins();
    if (auto* box = SC_PopupMessage::Ins())
        box->ShowPopup(td->BUY, td->ITEM_TARGET_SKIN_BUY_QUESTION, SC_PopupMessage::PopupMessageType::OK_CANCLE, [this] { Purchase(); });
}

// Checks ownership, then pays, then adds the item. The order matters: an owned costume ends with a
// message before any payment, and a failed payment ends before anything is added.
void SC_Character_Skin_Icon::Purchase() {
    int k = kind();
    if (k < 0) return;
    int number = dbitemTargetSkin_.skinItemID;
    auto* p = DB_PlayerGameData::Ins();
    int type = SC_Character_Skin::ItemTypeOf(k);
    // An owned item with iItemCode 4 is costume 5, so the code is raised by one before it is
    // compared.
    for (const auto& owned : p->listEquipment())
        if (owned->iItemType == type && owned->iItemCode + 1 == number) {
            p->links().ShowErrorToast(TD::Ins()->PURCHASE_COMPLETED, 2.0f);
            return;
        }
    auto [currency, price] = SC_Character_Skin::PriceOf(k, number);
    if (!charspend::Currency(currency, price, true)) return;
    // The costume is added unworn; putting it on takes a separate Equip.
    p->AddEquipmentItemFromGetting(PT::UNEQUIPED, type, 1, number, 1, true);
    if (SC_Character_Skin* panel = Panel()) {
        if (panel->kind(SC_Character_Skin::HAED).buy) panel->kind(SC_Character_Skin::HAED).buy->SetActive(false);
        panel->CreateSkinList();
    }
}

// Selects the card, then updates the two places that record what is worn: the equipped flags of
// the owned items and the profile's worn number. Both must agree, since the cards and buttons go
// by the worn number.
void SC_Character_Skin_Icon::Equip() {
    Press_Character_Skin();
    int k = kind();
    if (k < 0) return;
    auto* p = DB_PlayerGameData::Ins();
    int type = SC_Character_Skin::ItemTypeOf(k);
    // Leaves one costume code per kind equipped: for skinItemID 3, items of this type with code 2
    // are put on and the others of the type taken off. Other item types are untouched.
    for (const auto& owned : p->listEquipment())
        if (owned->iItemType == type)
            owned->iItemEquiped = owned->iItemCode + 1 == dbitemTargetSkin_.skinItemID ? PT::EQUIPED : PT::UNEQUIPED;
    SC_Character_Skin::SetWornNumber(k, dbitemTargetSkin_.skinItemID - 1);
    // Worn from the icon, the costume is saved at once, so a restart keeps it on.
    p->SaveEquipmentItemFromListToDB();
    if (SC_Character_Skin* panel = Panel()) {
        // Press_Character_Skin ran before the worn number changed and may have shown the Equip
        // button, so the pair is switched over here.
        if (panel->kind(k).equip) panel->kind(k).equip->SetActive(false);
        if (panel->kind(k).mount) panel->kind(k).mount->SetActive(true);
        panel->CreateSkinList();
    }
}
