/*
 * Builds a square slot from a glow, a frame, an icon and a count label, then fills it either from
 * an item code with an amount or from a piece of equipment. Build comes first, as it stores the
 * size both fills use to fit the icon. Each fill overwrites the code, amount, glow and item of the
 * one before, so a slot can be filled again.
 */
#include "lobby/LobbyItemSlot.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "lobby/LobbyServices.h"
#include "profile/SC_EquipmentItem.h"

LobbyItemSlot* LobbyItemSlot::Build(qx::Scene& scene, qx::Object* parent, const std::string& name, int size) {
    qx::Object* o = uibuild::Node(scene, name, parent);
    auto* self = o->AddComponent<LobbyItemSlot>();
    self->size_ = size;
    self->Sprite_Glow_ = uibuild::Sprite(scene, "Sprite_Glow", o, "fx_cash_glow", {0, 0}, size + 30, size + 30, 50);
    self->Sprite_Glow_->object()->SetActive(false);
    self->Sprite_Frame_ = uibuild::Sprite(scene, "Sprite_Frame", o, "panel_slot", {0, 0}, size, size, 51);
    // Whole-number arithmetic: a size of 90 gives an icon of 67.
    self->Sprite_Icon_ = uibuild::Sprite(scene, "Sprite_Icon", o, "white", {0, 6}, size * 3 / 4, size * 3 / 4, 52);
    // The count in the frame's lower right corner, its right edge inside the frame's.
    self->Label_Count_ = uibuild::Label(scene, "Label_Count", o, "", {size / 2.0f - 6, -size / 2.0f + 14}, 22, 53);
    // The width runs leftward from this pivot: at size 100 the label spans x 44 to -44, 6 inside
    // the frame on both sides.
    self->Label_Count_->pivot = {1, 0.5f};
    self->Label_Count_->setOverflow(qx::TextOverflow::ShrinkContent);
    self->Label_Count_->setSize(size - 12, 28);
    self->Label_Count_->setAlignment(qx::TextAlignment::Right);
    self->Label_Count_->effect = qx::LabelEffect::Outline;
    self->Label_Count_->effectColor = qx::Color::Bytes(30, 40, 70);
    o->AddComponent<qx::UIHitArea>(qx::Vec2{static_cast<float>(size), static_cast<float>(size)});
    lobby::FitLabels(o);
    return self;
}

void LobbyItemSlot::InitEtc(int etcCode, int count, bool cashGlow) {
    code_ = etcCode, amount_ = count, glow_ = cashGlow;
    item_.reset();
    lobby::SetItemIcon(Sprite_Icon_.get(), etcCode);
    lobby::FitLongerSide(Sprite_Icon_.get(), size_ * 3 / 4);
    // An earlier InitItem may have left a grade's frame here, so the plain one is put back.
    if (Sprite_Frame_) Sprite_Frame_->setSpriteName("panel_slot");
    lobby::SetText(Label_Count_, "[b]" + std::to_string(count));
    if (Sprite_Glow_) Sprite_Glow_->object()->SetActive(cashGlow);
}

void LobbyItemSlot::InitItem(std::shared_ptr<SC_EquipmentItem> owned) {
    item_ = std::move(owned);
    // Reset before the null check, so a null item still clears the old code and glow; the icon,
    // frame and label then stay as they were.
    code_ = -1, amount_ = 1, glow_ = false;
    if (Sprite_Glow_) Sprite_Glow_->object()->SetActive(false);
    if (!item_) return;
    item_->SetUISprite(Sprite_Icon_);
    lobby::FitLongerSide(Sprite_Icon_.get(), size_ * 3 / 4);
    // A grade outside the table leaves the frame unchanged.
    if (Sprite_Frame_ && item_->iItemGrade >= 0 && item_->iItemGrade < static_cast<int>(HXConfig::SpriteItemFrames.size()))
        Sprite_Frame_->setSpriteName(HXConfig::SpriteItemFrames[static_cast<size_t>(item_->iItemGrade)]);
    lobby::SetText(Label_Count_, "[b]Lv." + std::to_string(item_->iItemLevel));
}

// The flag is cleared even when the object has no hit area.
void LobbyItemSlot::DisableTouch() {
    touchable_ = false;
    if (auto* hit = object()->GetComponent<qx::UIHitArea>()) hit->setEnabled(false);
}
