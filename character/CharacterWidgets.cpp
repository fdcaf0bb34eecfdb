/*
 * Assembles the object trees of the character screen's views and popups from the uibuild
 * primitives. ItemView and EtcView attach a view component and hand it the sprites and labels made
 * here, so later changes go through that component. Their drawing order counts up from the
 * caller's depth, whereas Popup uses fixed depths inside a panel of its own. Tappable views get a
 * listener together with a hit area of their own size.
 */
#include "character/CharacterWidgets.h"

#include "character/SC_Equipment.h"
#include "character/SC_EtcItem.h"
#include "tables/DB_Item.h"

namespace charui {

qx::Object* Button(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                   qx::Vec2 pos, int w, int h, int depth, std::function<void()> onClick, qx::UILabel** labelOut,
                   int fontSize) {
    // A local takes the label, so it is fitted to the button even when the caller passes no
    // labelOut.
    qx::UILabel* label = nullptr;
    auto* b = uibuild::Button(scene, name, parent, sprite, pos, w, h, depth, std::move(onClick), &label, fontSize);
    b->object()->AddComponent<qx::UIHitArea>(qx::Vec2{static_cast<float>(w), static_cast<float>(h)});
    if (label) {
        label->setOverflow(qx::TextOverflow::ShrinkContent);
        // Leaves a rim of 8 units at the sides and 4 above and below: a 170 x 90 button gets a 154
        // x 82 label.
        label->setSize(w - 16, h - 8);
    }
    if (labelOut) *labelOut = label;
    return b->object();
}

qx::Object* Mark(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos, int depth) {
    auto* s = uibuild::Sprite(scene, name, parent, "circle", pos, 26, 26, depth, qx::Color::Bytes(235, 50, 50));
    s->object()->SetActive(false);
    return s->object();
}

SC_Equipment* ItemView(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos, int depth,
                       std::function<void()> onClick) {
    qx::Object* o = uibuild::Node(scene, name, parent, pos);
    auto* frame = o->AddComponent<qx::UISprite>();
    frame->setSpriteName(DB_Item::ITEM_ICON_NULL);
    frame->setSize(120, 120);
    frame->depth = depth;
    auto* v = o->AddComponent<SC_Equipment>();
    v->Sprite_Frame = frame;
    // The layers rise from the frame: at depth 4 the icon is at 5, the kind icon at 6, the level
    // at 7, the mark at 8, and the check and lock at 9. A neighbour that overlaps the cell has to
    // allow for all of them.
    v->Sprite_Icon = uibuild::Sprite(scene, "Sprite_Icon", o, DB_Item::ITEM_ICON_NULL, {0, 4}, 84, 84, depth + 1);
    v->Sprite_Type_Icon = uibuild::Sprite(scene, "Sprite_Type_Icon", o, "", {-40, 40}, 30, 30, depth + 2);
    auto* lv = uibuild::Label(scene, "Label_Upgrade", o, "", {0, -44}, 22, depth + 3);
    lv->setOverflow(qx::TextOverflow::ShrinkContent);
    lv->setSize(104, 28);  // a level or a worn ball's name, inside the frame's rim
    lv->effect = qx::LabelEffect::Outline;
    v->Label_Upgrade = lv;
    v->Obj_Mark = Mark(scene, "Obj_Mark", o, {44, 44}, depth + 4);
    v->Obj_Check = uibuild::Sprite(scene, "Obj_Check", o, "main_icon_check", {0, 0}, 60, 60, depth + 5)->object();
    v->Obj_Check->SetActive(false);
    v->Obj_Lock = uibuild::Sprite(scene, "Obj_Lock", o, "bg_dim", {0, 0}, 120, 120, depth + 5)->object();
    v->Obj_Lock->SetActive(false);
    // The glow of a received item: a soft light behind the icon.
    v->Obj_Effect_Cash = uibuild::Sprite(scene, "Obj_Effect_Cash", o, "circle", {0, 4}, 112, 112, depth,
                                         qx::Color::Bytes(255, 246, 170, 150))->object();
    v->Obj_Effect_Cash->SetActive(false);
    if (onClick) {
        auto* l = o->AddComponent<qx::UIEventListener>();
        l->onClick = std::move(onClick);
        o->AddComponent<qx::UIHitArea>(qx::Vec2{120, 120});
    }
    // Runs after the widgets are attached, so whatever Reset touches is already there.
    v->Reset();
    return v;
}

SC_EtcItem* EtcView(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos, int depth) {
    qx::Object* o = uibuild::Node(scene, name, parent, pos);
    auto* bg = o->AddComponent<qx::UISprite>();
    bg->setSpriteName("panel_slot");
    bg->setSize(110, 110);
    bg->depth = depth;
    auto* v = o->AddComponent<SC_EtcItem>();
    v->Sprite_EtcItem_Icon = uibuild::Sprite(scene, "Sprite_EtcItem_Icon", o, "", {0, 8}, 80, 80, depth + 1);
    auto* count = uibuild::Label(scene, "Label_EtcItem_Count", o, "", {24, -38}, 22, depth + 2);
    count->effect = qx::LabelEffect::Outline;
    v->Label_EtcItem_Count = count;
    auto* l = o->AddComponent<qx::UIEventListener>();
    // The raw pointer is fine to hold, since the listener sits on the same object as the view.
    l->onClick = [v] { v->ShowPopUpEtcItemInfo(); };
    o->AddComponent<qx::UIHitArea>(qx::Vec2{110, 110});
    return v;
}

qx::Object* Popup(qx::Scene& scene, const std::string& name, qx::Object* parent, int depth, int w, int h,
                  qx::UILabel** titleOut, std::function<void()> onClose) {
    qx::UIPanel* panel = uibuild::Panel(scene, name, parent, depth);
    qx::Object* root = panel->object();
    auto* dim = uibuild::Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0);
    auto* blocker = dim->object()->AddComponent<qx::UIHitArea>();
    // The touch area covers the whole screen, not just the 720 x 1280 of the sprite.
    blocker->fullScreen = true;
    // The listener has no handler: it takes the touch and does nothing with it.
    dim->object()->AddComponent<qx::UIEventListener>();
    uibuild::Sprite(scene, "Frame", root, "panel_frame", {0, 0}, w, h, 1);
    // The header is centred 10 units below the frame's top edge: a 640 x 900 popup has it at y
    // 440, 560 wide.
    auto* header = uibuild::Sprite(scene, "Header", root, "panel_header", {0, h / 2.0f - 10}, w - 80, 84, 2);
    auto* title = uibuild::Label(scene, "Label_Title", header->object(), "", {0, 0}, 34, 3);
    title->setOverflow(qx::TextOverflow::ShrinkContent);
    title->setSize(w - 140, 64);
    title->effect = qx::LabelEffect::Outline;
    if (titleOut) *titleOut = title;
    // The back key and the play bot find this button by the name Button_Close, so renaming it
    // would cut both off. A popup given no onClose has no such button.
    if (onClose) Button(scene, "Button_Close", root, "btn_close", {w / 2.0f - 30, h / 2.0f - 20}, 64, 64, 6, std::move(onClose));
    root->SetActive(false);
    return root;
}

}  // namespace charui
