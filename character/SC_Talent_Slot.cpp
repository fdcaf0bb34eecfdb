/*
 * Builds a talent's slot from sprites and labels, fills it for a type and level, and folds its
 * information bubble in and out. Build makes the empty parts and wires the tap; Init must follow
 * to give them a talent, and may run again when the level changes. Whether the bubble is open is
 * kept twice, as bubbleOpen_ and as the bubble's scale, and Press_Select_Talent and RewindBubble
 * change the two together. Opening goes through the character tab first, while disabling the slot
 * folds its bubble without it.
 */
#include "character/SC_Talent_Slot.h"

#include <cstdio>

#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "character/UIManagerMainCharacter.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "tables/DB_Talent.h"
#include "texts/TD.h"

namespace {
// A single-precision product written with at most seven significant digits.
std::string G7(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
}  // namespace

// Nanocore and power count from level + 1 and the other kinds from level, so at level 3 the first
// two give four times their base and charge gives three times. A type without a case adds no text.
std::string SC_Talent_Slot::BonusText(int type, int level) {
    switch (type) {
        case DB_Talent::USER_TALENT_NANOCORE: return " +" + std::to_string(DB_Talent::TALENT_NANOCORE_BASE * (level + 1));
        case DB_Talent::USER_TALENT_POWER: return " +" + std::to_string(DB_Talent::TALENT_POWER_BASE * (level + 1));
        case DB_Talent::USER_TALENT_CHARGE: return " +" + std::to_string(DB_Talent::TALENT_CHARGE_BASE * level);
        case DB_Talent::USER_TALENT_EVASION:
            // The base is a fraction and is shown as a percentage: a base of 0.25 at level 3 would
            // read " +75%".
            return " +" + G7(DB_Talent::TALENT_EVASION_BASE * static_cast<float>(level) * 100.0f) + "%";
        case DB_Talent::USER_TALENT_BOOSTER:
            return " +" + G7(DB_Talent::TALENT_BOOSTER_BASE * static_cast<float>(level) * 100.0f) + "%";
        case DB_Talent::USER_TALENT_ENERGE: return " +" + std::to_string(DB_Talent::TALENT_ENERGE_BASE * level);
        case DB_Talent::USER_TALENT_REPAIR:
            return " +" + G7(DB_Talent::TALENT_REPAIR_BASE * static_cast<float>(level) * 100.0f) + "%";
        case DB_Talent::USER_TALENT_BLESSING: return " +" + std::to_string(DB_Talent::TALENT_NBLESSING_BASE * level);
        default: return "";
    }
}

// The type only names the node here; the slot learns its talent from Init, and until then its icon
// and labels are empty.
SC_Talent_Slot* SC_Talent_Slot::Build(qx::Scene& scene, qx::Object* parent, int type, qx::Vec2 pos) {
    qx::Object* o = uibuild::Node(scene, "Talent_Slot_" + std::to_string(type), parent, pos);
    auto* s = o->AddComponent<SC_Talent_Slot>();
    uibuild::Sprite(scene, "Background", o, "panel_slot", {0, 0}, 170, 190, 1);
    s->Obj_Select_ = uibuild::Sprite(scene, "Obj_Select", o, "ring", {0, 0}, 186, 206, 2, qx::Color::Bytes(255, 220, 60))->object();
    s->Sprite_User_Main_Talent_Icon_ = uibuild::Sprite(scene, "Sprite_User_Main_Talent_Icon", o, "", {0, -10}, 100, 100, 3);
    s->Obj_Talent_Lock_ = uibuild::Sprite(scene, "Obj_Talent_Lock", o, "main_icon_lock", {0, 10}, 80, 80, 4)->object();
    qx::Object* lv = uibuild::Sprite(scene, "Obj_Level", o, "capsule", {0, 70}, 90, 36, 4, qx::Color::Bytes(40, 60, 100))->object();
    s->Obj_Level_ = lv;
    s->Label_User_Main_Talent_Level_ = uibuild::Label(scene, "Label_User_Main_Talent_Level", lv, "", {0, 0}, 24, 5);
    auto* name = uibuild::Label(scene, "Label_User_Main_Talent_Name", o, "", {0, -78}, 22, 5);
    name->setOverflow(qx::TextOverflow::ShrinkContent);
    name->setSize(160, 32);
    name->color = qx::Color::Bytes(60, 50, 40);
    s->Label_User_Main_Talent_Name_ = name;
    qx::Object* bubble = uibuild::Sprite(scene, "Bubble", o, "panel_frame", {0, -80}, 300, 170, 30)->object();
    s->Obj_Bubble_ = bubble;
    auto* bn = uibuild::Label(scene, "Label_Selected_Talent_Name", bubble, "", {0, 50}, 26, 31);
    bn->setOverflow(qx::TextOverflow::ShrinkContent);
    bn->setSize(260, 36);
    bn->color = qx::Color::Bytes(170, 78, 0);  // a deep amber that reads on the cream bubble
    s->Label_Selected_Talent_Name_ = bn;
    auto* bi = uibuild::Label(scene, "Label_Selected_Talent_Infomation", bubble, "", {0, -15}, 20, 31);
    bi->setOverflow(qx::TextOverflow::ShrinkContent);
    bi->setSize(270, 90);
    bi->color = qx::Color::Bytes(60, 50, 40);
    s->Label_Selected_Talent_Infomation_ = bi;
    // The bubble is folded by scale and not by switching it off, which matches bubbleOpen_
    // starting false.
    bubble->setLocalScale({0, 0});
    auto* l = o->AddComponent<qx::UIEventListener>();
    // The listener sits on the slot's own object, so the plain pointer it holds refers to a
    // neighbour component.
    l->onClick = [s] { s->Press_Select_Talent(); };
    o->AddComponent<qx::UIHitArea>(qx::Vec2{170, 190});
    s->Obj_Select_->SetActive(false);
    return s;
}

// Starts from the unlocked look and then locks again if the level asks for it, so a slot can be
// filled repeatedly in either direction.
void SC_Talent_Slot::Init(int type, int level, bool max) {
    if (Obj_Talent_Lock_) Obj_Talent_Lock_->SetActive(false);
    if (Obj_Level_) Obj_Level_->SetActive(true);
    talentType_ = type;
    talentLevel_ = level;
    isMax_ = max;
    // The type indexes the icon and text tables below, so one outside them stops here. The three
    // fields are already stored by then, but the texts and the icon keep their earlier content.
    if (type < 0 || type >= static_cast<int>(DB_Talent::arSpriteIconOrderTalents.size())) {
        if (OS_Support::LOG) qx::log::Error("SC_Talent_Slot ->Init Error \n");
        return;
    }
    // Charge moves its bubble 130 to the right and evasion 130 to the left; the other talents keep
    // it centred on the slot.
    qx::Vec2 bubblePos = type == DB_Talent::USER_TALENT_CHARGE    ? talentInfoPos_[0]
                         : type == DB_Talent::USER_TALENT_EVASION ? talentInfoPos_[2]
                                                                  : talentInfoPos_[1];
    if (Obj_Bubble_) Obj_Bubble_->setLocalPosition(bubblePos);
    postionHeightIndex_ = type / 3;
    TD* td = TD::Ins();
    // Level 0 or less means locked: the name is hidden behind "?", the icon is emptied and the
    // bubble carries the lock text instead of a bonus.
    if (level <= 0) {
        if (Obj_Talent_Lock_) Obj_Talent_Lock_->SetActive(true);
        if (Obj_Level_) Obj_Level_->SetActive(false);
        if (Label_User_Main_Talent_Name_) Label_User_Main_Talent_Name_->setText("?");
        if (Label_Selected_Talent_Name_) Label_Selected_Talent_Name_->setText("?");
        if (Label_Selected_Talent_Infomation_) Label_Selected_Talent_Infomation_->setText(td->USER_TALENT_LOCK);
        if (Sprite_User_Main_Talent_Icon_) Sprite_User_Main_Talent_Icon_->setSpriteName("");
    } else {
        if (auto* icon = Sprite_User_Main_Talent_Icon_.get()) {
            icon->setAtlas(DB_Talent::arAtalsIconOrderTalents[static_cast<size_t>(type)]);
            icon->setSpriteName(DB_Talent::arSpriteIconOrderTalents[static_cast<size_t>(type)]);
            icon->object()->setLocalPosition({0, -10});
            // The ratio is released before the sprite's own size is taken, so a lock left by an
            // earlier Init does not bend the new measurement.
            icon->keepAspectRatio = qx::AspectRatioSource::Free;
            icon->MakePixelPerfect();
            // An icon without a size is left as it is, which also keeps the division below from a
            // zero height. Otherwise the longer side becomes 100: 50 by 80 has ratio 0.625 and
            // ends 62.5 by 100 before any rounding.
            if (icon->width() > 0 && icon->height() > 0) {
                icon->aspectRatio = static_cast<float>(icon->width()) / static_cast<float>(icon->height());
                if (icon->width() > icon->height()) {
                    icon->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                    icon->setWidth(100);
                } else {
                    icon->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
                    icon->setHeight(100);
                }
            }
        }
        if (Label_User_Main_Talent_Name_) {
            Label_User_Main_Talent_Name_->setText(td->USER_TALENTS[type]);
            Label_User_Main_Talent_Name_->object()->SetActive(true);
        }
        if (Label_Selected_Talent_Name_) Label_Selected_Talent_Name_->setText(td->USER_TALENTS[type]);
        if (Label_Selected_Talent_Infomation_)
            Label_Selected_Talent_Infomation_->setText(td->USER_TALENTS_INFO[type] + BonusText(type, level));
    }
    // Also runs for a locked slot, whose level label is written but stays out of sight under the
    // inactive Obj_Level_.
    LC();
}

void SC_Talent_Slot::LC() {
    if (Label_User_Main_Talent_Level_) Label_User_Main_Talent_Level_->setText(isMax_ ? "MAX" : std::to_string(talentLevel_));
}

void SC_Talent_Slot::Select() {
    if (Obj_Select_) Obj_Select_->SetActive(true);
}
void SC_Talent_Slot::UnSelect() {
    if (Obj_Select_) Obj_Select_->SetActive(false);
}

// Leaves the bubble object active and only scales it to nothing, so it can be called on a folded
// bubble with no further effect.
void SC_Talent_Slot::RewindBubble() {
    bubbleOpen_ = false;
    if (Obj_Bubble_) Obj_Bubble_->setLocalScale({0, 0});
}

void SC_Talent_Slot::Press_Select_Talent() {
    if (!Obj_Bubble_) return;
    Obj_Bubble_->SetActive(true);
    if (!bubbleOpen_) {
        // Called before this slot marks itself open; after the flag is set, a fold made by the tab
        // would hit the bubble that is just opening.
        if (auto* tab = UIManagerMainCharacter::Ins()) tab->InfomationDewind();
        bubbleOpen_ = true;
        Obj_Bubble_->setLocalScale({1, 1});
    } else {
        RewindBubble();
    }
}
