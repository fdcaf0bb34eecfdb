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
    self->Sprite_Glow = uibuild::Sprite(scene, "Sprite_Glow", o, "fx_cash_glow", {0, 0}, size + 30, size + 30, 50);
    self->Sprite_Glow->object()->SetActive(false);
    self->Sprite_Frame = uibuild::Sprite(scene, "Sprite_Frame", o, "panel_slot", {0, 0}, size, size, 51);
    self->Sprite_Icon = uibuild::Sprite(scene, "Sprite_Icon", o, "white", {0, 6}, size * 3 / 4, size * 3 / 4, 52);
    // The count in the frame's lower right corner, its right edge inside the frame's.
    self->Label_Count = uibuild::Label(scene, "Label_Count", o, "", {size / 2.0f - 6, -size / 2.0f + 14}, 22, 53);
    self->Label_Count->pivot = {1, 0.5f};
    self->Label_Count->setOverflow(qx::TextOverflow::ShrinkContent);
    self->Label_Count->setSize(size - 12, 28);
    self->Label_Count->setAlignment(qx::TextAlignment::Right);
    self->Label_Count->effect = qx::LabelEffect::Outline;
    self->Label_Count->effectColor = qx::Color::Bytes(30, 40, 70);
    o->AddComponent<qx::UIHitArea>(qx::Vec2{static_cast<float>(size), static_cast<float>(size)});
    lobby::FitLabels(o);
    return self;
}

void LobbyItemSlot::InitEtc(int etcCode, int count, bool cashGlow) {
    code = etcCode, amount = count, glow = cashGlow;
    item.reset();
    lobby::SetItemIcon(Sprite_Icon.get(), etcCode);
    lobby::FitLongerSide(Sprite_Icon.get(), size_ * 3 / 4);
    if (Sprite_Frame) Sprite_Frame->setSpriteName("panel_slot");
    lobby::SetText(Label_Count, "[b]" + std::to_string(count));
    if (Sprite_Glow) Sprite_Glow->object()->SetActive(cashGlow);
}

void LobbyItemSlot::InitItem(std::shared_ptr<SC_EquipmentItem> owned) {
    item = std::move(owned);
    code = -1, amount = 1, glow = false;
    if (Sprite_Glow) Sprite_Glow->object()->SetActive(false);
    if (!item) return;
    item->SetUISprite(Sprite_Icon);
    lobby::FitLongerSide(Sprite_Icon.get(), size_ * 3 / 4);
    if (Sprite_Frame && item->iItemGrade >= 0 && item->iItemGrade < static_cast<int>(HXConfig::SpriteItemFrames.size()))
        Sprite_Frame->setSpriteName(HXConfig::SpriteItemFrames[static_cast<size_t>(item->iItemGrade)]);
    lobby::SetText(Label_Count, "[b]Lv." + std::to_string(item->iItemLevel));
}

void LobbyItemSlot::DisableTouch() {
    touchable = false;
    if (auto* hit = object()->GetComponent<qx::UIHitArea>()) hit->setEnabled(false);
}
