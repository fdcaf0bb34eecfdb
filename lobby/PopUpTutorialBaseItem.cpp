/*
 * Shows the reward chests of the tutorial and hands out their contents. The saved reward counter
 * decides which chest is due: Show titles the popup by it and resets the stage, and Open looks the
 * chest up, steps the counter, grants the list and fills the holders. Open then starts
 * GetBaseItem, which only animates what was already granted and brings up the exit button at its
 * end. Exit hides the popup and closes the lid for the next Show.
 */
#include "lobby/PopUpTutorialBaseItem.h"

#include "base/UIBuild.h"
#include "core/HXManagerSound.h"
#include "engine/tween/tween.h"
#include "engine/ui/events.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemSystem.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {
// Used both for the chest's node and as the starting point of the holders. They share a parent, so
// the items seem to come out of the chest.
const qx::Vec2 kChest{0, -60};
}

PopUpTutorialBaseItem* PopUpTutorialBaseItem::Ins() { return qx::FindService<PopUpTutorialBaseItem>(); }

// Gives the index of the reward list and the counter value to store once it is paid. A count of 12
// gives list 1 and moves on to 13, which has no chest. A count of 17 moves to 18, which is a chest
// itself. Counts without a chest give nullopt.
std::optional<PopUpTutorialBaseItem::Chest> PopUpTutorialBaseItem::ChestFor(int counter) {
    switch (counter) {
        case 10: return Chest{0, 11};
        case 12: return Chest{1, 13};
        case 14: return Chest{2, 15};
        case 17: return Chest{3, 18};
        case 18: return Chest{4, 19};
        default: return std::nullopt;
    }
}

PopUpTutorialBaseItem* PopUpTutorialBaseItem::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopUpTutorialBaseItem", parent, 65);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpTutorialBaseItem>();
    // Registered so that Ins() can find the popup; both button handlers below rely on it.
    scene.setService<PopUpTutorialBaseItem>(self);
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    uibuild::Sprite(scene, "Sprite_Rays", o, "fx_rays", {0, -40}, 640, 640, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 420}, 520, 90, 2);
    self->Label_TutorialBaseItem_Title = uibuild::Label(scene, "Label_TutorialBaseItem_Title", o, "", {0, 422}, 36, 3, 500);
    uibuild::Stroke(self->Label_TutorialBaseItem_Title.get());  // white on the orange title bar
    qx::Object* box = uibuild::Node(scene, "Obj_Box", o, kChest);
    self->Obj_Box = box;
    uibuild::Sprite(scene, "Box_Body", box, "box_normal_body", {0, 0}, 240, 170, 4);
    uibuild::Sprite(scene, "Box_Lid", box, "box_normal_lid", {0, 100}, 270, 84, 5);
    for (int i = 0; i < kHolders; ++i) {
        // Holders stand 120 apart from -240, so holder 2 is in the middle at 0. These are the
        // places Show records as the items' goals.
        qx::Object* h = uibuild::Node(scene, "baseItem_" + std::to_string(i), o,
                                      {-240.0f + 120.0f * static_cast<float>(i), 220});
        self->baseItem[static_cast<size_t>(i)] = h;
        uibuild::Sprite(scene, "Sprite_Slot", h, "panel_slot", {0, 0}, 104, 104, 6);
        self->Sprite_ItemIcon[static_cast<size_t>(i)] = uibuild::Sprite(scene, "Sprite_ItemIcon", h, "white", {0, 4}, 84, 84, 7);
        qx::UILabel* c = uibuild::Label(scene, "Label_ItemCount", h, "", {20, -36}, 22, 8);
        c->effect = qx::LabelEffect::Outline;
        c->effectColor = qx::Color::Bytes(30, 40, 70);
        self->Label_ItemCount[static_cast<size_t>(i)] = c;
    }
    self->Obj_Get = lobby::MakeButton(scene, "Obj_Get", o, "btn_green", {0, -330}, 300, 100, 9, [] {
        if (auto* p = PopUpTutorialBaseItem::Ins()) p->Open();
    }, &self->Label_Tutorial_Open, 34);
    qx::Ref<qx::UILabel> exitLabel;
    self->Obj_Exit = lobby::MakeButton(scene, "Obj_Exit", o, "btn_blue", {0, -460}, 260, 90, 9, [] {
        if (auto* p = PopUpTutorialBaseItem::Ins()) p->Exit();
    }, &exitLabel, 32);
    lobby::SetText(exitLabel, "[b]" + TD::Ins()->OK);
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

void PopUpTutorialBaseItem::Show() {
    TD* td = TD::Ins();
    // The cases are the same five counts as in ChestFor, so a new chest needs an entry in both.
    // The counter must be read here, before Open steps it. Any other count leaves the title as it
    // is.
    switch (DB_PlayerGameData::Ins()->getTutorialRewardCount()) {
        case 10: lobby::SetText(Label_TutorialBaseItem_Title, "[b]" + td->NEWBIE_FIRST_REWARD); break;
        case 12: lobby::SetText(Label_TutorialBaseItem_Title, "[b]" + td->NEWBIE_SECOND_REWARD); break;
        case 14: lobby::SetText(Label_TutorialBaseItem_Title, "[b]" + td->NEWBIE_THIRD_REWARD); break;
        case 17: lobby::SetText(Label_TutorialBaseItem_Title, "[b]" + td->TUTORIAL_REWARD_BONUS); break;
        case 18: lobby::SetText(Label_TutorialBaseItem_Title, "[b]" + td->TUTORIAL_REWARD_BONUS_DOUBLE); break;
        default: break;
    }
    // The places are recorded only once, before the holders are first moved to the chest. On a
    // later Show they may still stand at the chest, and reading them again would lose their real
    // places.
    if (!endPosKept_) {
        for (size_t i = 0; i < baseItem.size(); ++i)
            if (baseItem[i]) baseItemEndPos[i] = baseItem[i]->localPosition();
        endPosKept_ = true;
    }
    lobby::Sound("UI/Sound_Button_KF - UI Click - 9", 0.7f, 1.5f);
    lobby::Sound("UI/Sound_Button_KF - UI Click - 9", 0.9f, 1.5f);
    for (auto& h : baseItem)
        if (h) {
            h->setLocalPosition(kChest);
            h->SetActive(false);
        }
    if (qx::Object* e = Obj_Exit.get()) {
        // The exit button starts at nothing and hidden, because GetBaseItem grows it back only
        // when the items are out.
        e->setLocalScale({0, 0});
        e->SetActive(false);
    }
    object()->SetActive(true);
    lobby::SetActive(Obj_Get, true);
    if (qx::Object* g = Obj_Get.get()) g->setLocalScale({1, 1});
    lobby::SetText(Label_Tutorial_Open, "[b]" + td->RECEIVE);
    boxAnimation = "idle";
    // Arms Open again; without this a second chest could not be opened.
    isOpen = false;
}

void PopUpTutorialBaseItem::Open() {
    // A second press during the animation ends here, before it could reach the grant.
    if (isOpen) return;
    isOpen = true;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    // When no chest is due the list stays empty: nothing is granted, but the routine still runs
    // and brings up the exit button.
    baseItemList.clear();
    if (auto chest = ChestFor(p.getTutorialRewardCount())) {
        baseItemList = DB_ItemRewards::GET_NEWBIE_REWARD_ITEM_LIST()[static_cast<size_t>(chest->list)];
        // The counter step and the grant go together: no second wins the chest twice or loses it.
        p.setTutorialRewardCount(chest->next);
        DB_ItemRewards::Acheive_Completed(baseItemList, false, false, false);
    }
    rewardCount = static_cast<int>(baseItemList.size());
    for (auto& h : baseItem)
        if (h) {
            h->setLocalPosition(kChest);
            h->SetActive(false);
        }
    // At most kHolders rewards are shown, while the grant above was given the whole list.
    for (int i = 0; i < rewardCount && i < kHolders; ++i) {
        const AcheiveItem& r = baseItemList[static_cast<size_t>(i)];
        const int code = r.acheiveItemSubType;
        qx::UISprite* icon = Sprite_ItemIcon[static_cast<size_t>(i)].get();
        qx::UILabel* count = Label_ItemCount[static_cast<size_t>(i)].get();
        ItemSystem::ItemBase* def = nullptr;
        bool amount = false;
        if (code == 20011 || code == 20021 || code == 20031 || code == 20041 || code == 20051 || code == 20061) {
            // The tens digit is the weapon's number: 20031 gives 31 / 10 = 3 in integer division,
            // and 20061 gives 6.
            def = DB_Item::getItemWeapon((code - 20000) / 10);
        } else if (code == 20012 || code == 20022 || code == 20032 || code == 20042) {
            def = DB_Item::getItemArmor(i + 1);
        } else if (code == DB_Item::ITEM_TYPE_SILVER_KEY || code == DB_Item::ITEM_TYPE_COIN || code == DB_Item::ITEM_TYPE_GEM ||
                   code == DB_Item::ITEM_TYPE_SCROLL_WEAPON || code == DB_Item::ITEM_TYPE_SCROLL_ARMOR ||
                   code == DB_Item::ITEM_TYPE_SCROLL_PET || code == DB_Item::ITEM_TYPE_SCROLL_ACCESSORY) {
            def = DB_Item::getItemEtc(code);
            // Keys, coins, gems and scrolls come in quantities, so only these show their count;
            // equipment hides the label.
            amount = true;
        } else {
            continue;
        }
        if (def && icon) {
            if (!def->itemAtlas().empty()) icon->setAtlas(def->itemAtlas());
            icon->setSpriteName(def->itemIcon());
            // Fitted after the sprite name is set, since the size depends on the picture now
            // shown.
            lobby::FitLongerSide(icon, 84);
        }
        if (count) {
            count->object()->SetActive(amount);
            count->setText("[b]x" + std::to_string(r.value));
        }
    }
    // Started once the list, the count and the icons are ready, as the routine reads rewardCount
    // and shows the holders as they are.
    StartRoutine(GetBaseItem());
    if (UIManagerMain* hub = UIManagerMain::Ins()) {
        // The hub is told after the counter has been stepped, so whatever it reads from the
        // profile is already the new count.
        hub->TutorialCheck(6);
        hub->MenuLockCheck();
    }
}

qx::Routine PopUpTutorialBaseItem::GetBaseItem() {
    if (qx::Object* g = Obj_Get.get()) g->setLocalScale({0, 0});
    lobby::SetActive(Obj_Get, false);
    lobby::Sound(HXManagerSound::SOUND_GACHA_BOX_OPEN_JUMP);
    boxAnimation = "open";
    if (qx::Object* b = Obj_Box.get())
        if (qx::Object* lid = b->FindChild("Box_Lid")) {
            // The lid is put in its open pose at once, without a tween; Exit sets it back to the
            // place Build gave it.
            lid->setLocalPosition({-60, 220});
            lid->setLocalRotation(28);
        }
    // Waits and tweens here run on unscaled time, so the reveal goes on even while the game's time
    // scale is zero.
    co_await qx::WaitSecondsUnscaled(1.0f);
    for (int i = 0; i < rewardCount && i < kHolders; ++i) {
        if (qx::Object* h = baseItem[static_cast<size_t>(i)].get()) {
            // Out of the chest to its place, growing from nothing, on real time.
            h->SetActive(true);
            h->setLocalScale({0, 0});
            qx::Tween::Scale(h, 1.0f, 0.2f).SetEase(qx::Ease::InOutBounce).SetUpdate(true);
            // Move and growth both take 0.2 seconds, the same as the wait below, so one item has
            // landed when the next leaves.
            qx::Tween::MoveLocal(h, baseItemEndPos[static_cast<size_t>(i)], 0.2f).SetEase(qx::Ease::InOutBounce).SetUpdate(true);
        }
        lobby::Sound(HXManagerSound::SOUND_GACHA_BOX_OPEN_OPEN);
        co_await qx::WaitSecondsUnscaled(0.2f);
    }
    if (qx::Object* e = Obj_Exit.get()) {
        e->SetActive(true);
        // Grows from the zero scale that Show set, and only now, so the popup's own exit isn't
        // offered until each reward is out.
        qx::Tween::Scale(e, 1.0f, 0.1f).SetEase(qx::Ease::InOutElastic).SetUpdate(true);
    }
    lobby::Sound("UI/Sound_Button_KF - UI Click - 9", 0.1f, 1.5f);
    lobby::Sound(HXManagerSound::SOUND_GACHA_BOX_OPEN_FINISH);
}

void PopUpTutorialBaseItem::Exit() {
    object()->SetActive(false);
    if (qx::Object* b = Obj_Box.get())
        if (qx::Object* lid = b->FindChild("Box_Lid")) {
            // The same place as in Build. Show doesn't touch the lid, so without this the next
            // chest would appear already open.
            lid->setLocalPosition({0, 100});
            lid->setLocalRotation(0);
        }
    // Asks the hub again now that the popup is hidden, since the call in Open was made while it
    // still covered the lobby.
    if (UIManagerMain* hub = UIManagerMain::Ins()) hub->TutorialCheck(6);
}
