// The character tab's talent panel: nine talents, the price of the next level and the button
// that buys it (the first four on the device, every later one authorised by the server).
#include <string>

#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "character/CharacterWidgets.h"
#include "character/SC_Talent_Slot.h"
#include "character/UIManagerMainCharacter.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Talent.h"
#include "texts/TD.h"

// Builds the whole panel hidden and leaves most of its texts empty. Init_Talent later picks the
// visible bottom element, and UIMangerMainCharacterTalent_LC fills in the words, so both have to
// run before the panel reads correctly.
void UIManagerMainCharacter::BuildTalentPanel(qx::Scene& scene, qx::Object* root) {
    auto* panel = uibuild::Panel(scene, "Obj_Talent", root, 13);
    qx::Object* t = panel->object();
    Obj_Talent_ = t;
    uibuild::Sprite(scene, "Background", t, "bg_sky", {0, 0}, 720, 1280, 0);
    uibuild::Sprite(scene, "Frame", t, "panel_frame", {0, 40}, 640, 900, 1);
    auto* header = uibuild::Sprite(scene, "Header", t, "panel_header", {0, 470}, 520, 90, 2);
    Label_Main_Talent_ = uibuild::Label(scene, "Label_Main_Talent", header->object(), "", {0, 0}, 36, 3);
    Label_Main_Talent_->setOverflow(qx::TextOverflow::ShrinkContent);
    Label_Main_Talent_->setSize(460, 64);
    Label_Main_Talent_->effect = qx::LabelEffect::Outline;
    Label_Main_Talent_Title_ = uibuild::Label(scene, "Label_Main_Talent_Title", t, "", {0, 390}, 24, 3);
    Label_Main_Talent_Title_->setOverflow(qx::TextOverflow::ShrinkContent);
    Label_Main_Talent_Title_->setSize(560, 40);
    Label_Main_Talent_Title_->color = qx::Color::Bytes(90, 70, 40);
    for (int i = 0; i < 2; ++i) {
        // The step of 780 puts the first label at y 345 and the second at 345 - 780 = -435.
        auto* total = uibuild::Label(scene, "Label_Main_Upgrade_Talent_" + std::to_string(i), t, "", {0, 345.0f - i * 780}, 26, 3);
        total->setOverflow(qx::TextOverflow::ShrinkContent);
        total->setSize(500, 40);
        total->color = qx::Color::Bytes(90, 70, 40);
        Label_Main_Upgrade_Talent_[static_cast<size_t>(i)] = total;
    }
    // The panel shows the total once, under its title; the second label is the bubble's copy.
    Label_Main_Upgrade_Talent_[1]->object()->SetActive(false);
    // Three rows of cards over the upgrade button, which keeps clear of the last row's names.
    qx::Object* grid = uibuild::Node(scene, "Talent_Slots", t, {0, 40});
    // Column is i % 3 and row is i / 3, counted from the top left. Slot 5 is column 2, row 1, so
    // it sits at x = -190 + 380 = 190 and y = 180 - 200 = -20. The index is also the talent number
    // that Init_Talent passes to the slot.
    for (int i = 0; i < 9; ++i)
        talentSlot_[static_cast<size_t>(i)] =
            SC_Talent_Slot::Build(scene, grid, i, {-190.0f + 190.0f * static_cast<float>(i % 3), 180.0f - 200.0f * static_cast<float>(i / 3)});

    qx::UILabel* l = nullptr;
    // The click handler captures this, so the button must not outlive the manager. The call hands
    // back the button's own label through l, which is then moved up to make room for the coin and
    // price beneath it.
    Button_Talent_Upgrade_ = charui::Button(scene, "Button_Talent_Upgrade", t, "btn_green", {0, -346}, 300, 96, 6,
                                           [this] { PressTalentUpgrade(); }, &l, 30);
    l->object()->setLocalPosition({0, 18});
    l->setSize(260, 44);
    Label_Main_Talent_Upgrade_Button_[0] = l;
    uibuild::Sprite(scene, "Coin", Button_Talent_Upgrade_.get(), "main_icon_gold", {-50, -22}, 36, 36, 8);
    auto* price = uibuild::Label(scene, "Label_Main_Talent_Upgrade_Button_Price", Button_Talent_Upgrade_.get(), "", {20, -22}, 26, 8);
    uibuild::Stroke(price);
    // Init_Talent writes the price into all labels of this list, so a further price label needs no
    // code there beyond being added here.
    Label_Main_Talent_Upgrade_Button_Price_.emplace_back(price);
    Label_Main_Talent_Upgrade_Button_[1] = uibuild::Label(scene, "Label_Main_Talent_Upgrade_Button_Hint", t, "", {0, -420}, 1, 3);
    Label_Main_Talent_Upgrade_Button_[1]->object()->SetActive(false);
    Obj_Talent_Mark_ = charui::Mark(scene, "Obj_Talent_Mark", Button_Talent_Upgrade_.get(), {140, 40}, 9);

    // This bar and the completed bar below stand at the same spot as the upgrade button. They
    // would cover one another if Init_Talent did not keep two of the three switched off.
    qx::Object* low = uibuild::Sprite(scene, "Obj_Talent_Not_Enought_Upgrade_Level", t, "btn_gray", {0, -346}, 520, 96, 6)->object();
    Obj_Talent_Not_Enought_Upgrade_Level_ = low;
    qx::Object* done = uibuild::Sprite(scene, "Obj_Talent_All_Upgrade_Complete", t, "btn_orange", {0, -346}, 520, 96, 6)->object();
    Obj_Talent_All_Upgrade_Complete_ = done;
    for (int i = 0; i < 2; ++i) {
        auto* a = uibuild::Label(scene, "Label_Talent_Not_Enought_Upgrade_Level_" + std::to_string(i), low, "", {0, 0}, 24, 7);
        auto* b = uibuild::Label(scene, "Label__Talent_All_Upgrade_Complete_" + std::to_string(i), done, "", {0, 0}, 28, 7);
        for (qx::UILabel* x : {a, b}) {
            x->setOverflow(qx::TextOverflow::ShrinkContent);
            x->setSize(480, 84);
        }
        // The panel shows each text once; the second label of each pair is the bubble's copy.
        if (i == 1) a->object()->SetActive(false), b->object()->SetActive(false);
        Label_Talent_Not_Enought_Upgrade_Level_[static_cast<size_t>(i)] = a;
        Label__Talent_All_Upgrade_Complete_[static_cast<size_t>(i)] = b;
    }
    t->SetActive(false);
}

// Redraws the panel from the profile: supply reward, talent cards, then the bottom element and its
// price. It also stores needUpgradeCoin_, which PressTalentUpgrade charges later, so it has to run
// again whenever the total talent level or the user level changes.
void UIManagerMainCharacter::Init_Talent() {
    auto* p = DB_PlayerGameData::Ins();
    if (Obj_Talent_Mark_) Obj_Talent_Mark_->SetActive(false);
    std::array<int, 9> level{};
    for (int i = 0; i < 9; ++i) level[static_cast<size_t>(i)] = p->getTalentLevel(i);

    if (Obj_Talent_Supply_Time_Reward_) {
        Obj_Talent_Supply_Time_Reward_->SetActive(false);
        if (Obj_Talent_Supply_Time_Reward_Mark_) Obj_Talent_Supply_Time_Reward_Mark_->SetActive(false);
        // The reward entry shows while the supply count is above zero, and its mark joins once
        // 3600 seconds have passed since the supply timer: at 3599 it is still off. Both objects
        // were switched off first, so a count of zero leaves them hidden.
        if (p->getUserTalentSupply() > 0) {
            Obj_Talent_Supply_Time_Reward_->SetActive(true);
            if (Obj_Talent_Supply_Time_Reward_Mark_)
                Obj_Talent_Supply_Time_Reward_Mark_->SetActive(p->links().getTimeNowSec() - p->getSupplyTimer() >= 3600);
        }
        // The grid is repositioned after the entry's visibility is settled, whether it was shown
        // or hidden.
        if (Grid_LeftButton_) Grid_LeftButton_->Reposition();
    }
    // The slot count indexes the nine-element level array, so TALENT_SLOT_MAX_COUNT must not
    // exceed 9. The last argument tells the card that its talent has reached its own maximum.
    for (int t = 0; t < DB_Talent::TALENT_SLOT_MAX_COUNT; ++t)
        if (auto* s = talentSlot_[static_cast<size_t>(t)].get())
            s->Init(t, level[static_cast<size_t>(t)], level[static_cast<size_t>(t)] >= DB_Talent::TALENTS_MAX_LEVEL[static_cast<size_t>(t)]);

    int total = p->getUserTalentTotalLevel();
    // The price is asked for the level about to be bought: with a total of 7 it is the price of
    // level 8. The same integer can instead carry one of two special results, so it counts as a
    // price only after both have been ruled out below.
    needUpgradeCoin_ = DB_Talent::TALENT_UPGRADE_PRICE(total + 1, p->getUserLevel());
    // All three are switched off first, so whichever branch follows leaves a single one showing,
    // even when the state has changed since the last call.
    for (const qx::ObjRef& o : {Button_Talent_Upgrade_, Obj_Talent_Not_Enought_Upgrade_Level_, Obj_Talent_All_Upgrade_Complete_})
        if (o) o->SetActive(false);
    if (needUpgradeCoin_ == DB_Talent::TALENT_NOT_ENOUGH_UPGRADE_LEVEL) {
        if (Obj_Talent_Not_Enought_Upgrade_Level_) Obj_Talent_Not_Enought_Upgrade_Level_->SetActive(true);
    } else if (needUpgradeCoin_ == DB_Talent::TALENT_ALL_UPGRADES_COMPLETE) {
        if (Obj_Talent_All_Upgrade_Complete_) Obj_Talent_All_Upgrade_Complete_->SetActive(true);
    } else {
        if (Button_Talent_Upgrade_) Button_Talent_Upgrade_->SetActive(true);
        // Having exactly the price is enough for the mark. It was cleared at the top of the
        // method, so too few coins leave it off.
        if (Obj_Talent_Mark_ && p->getCoin() >= needUpgradeCoin_) Obj_Talent_Mark_->SetActive(true);
        for (auto& l : Label_Main_Talent_Upgrade_Button_Price_)
            if (l) l->setText(std::to_string(needUpgradeCoin_));
    }
    UIMangerMainCharacterTalent_LC();
    UIManagerMainCharacterItem_LC();
}

// Rewrites the texts from the current language table and total level, without touching what is
// visible. Missing labels are skipped, so it can run before parts of the screen are built.
void UIManagerMainCharacter::UIMangerMainCharacterTalent_LC() {
    TD* td = TD::Ins();
    int T = DB_PlayerGameData::Ins()->getUserTalentTotalLevel();
    if (Label_Character_) Label_Character_->setText(td->MY_CHARACTER);
    if (Label_Character_Item_Collection_) Label_Character_Item_Collection_->setText(td->DRESS_ROOM);
    if (Label_Character_Item_Mix_) Label_Character_Item_Mix_->setText(td->ITEM_MIX);
    LeftButton_LC();
    if (Label_Main_Talent_) Label_Main_Talent_->setText(td->USER_MAIN_TALENT);
    if (Label_Main_Talent_Title_) Label_Main_Talent_Title_->setText(td->USER_MAIN_TALENT_TITLE);
    for (int i = 0; i < 2; ++i) {
        size_t k = static_cast<size_t>(i);
        // The requirement names the next level while the total names the present one: at T = 4
        // this text ends in 5 and the total label in 4.
        if (auto* l = Label_Talent_Not_Enought_Upgrade_Level_[k].get())
            l->setText(td->USER_TALENT_ENOUGHT_UPGRADE_LEVEL_LEVEL_UP_PLEASE + "\n(" + td->USER_TALENT_EOUGHT_UPGRADE_LEVEL +
                       std::to_string(T + 1) + ")");
        if (auto* l = Label_Main_Upgrade_Talent_[k].get()) l->setText(td->TOTAL_UPGRADE + " : " + std::to_string(T));
        if (auto* l = Label_Main_Talent_Upgrade_Button_[k].get()) l->setText(td->LEVEL_UP);
        if (auto* l = Label__Talent_All_Upgrade_Complete_[k].get()) l->setText(td->USER_TALENT_ALL_UPGRADE_COMPLETE);
    }
}

// Handles one press: leave if an upgrade is already under way, settle the coins, raise the flag,
// then start the upgrade. It relies on Init_Talent hiding the button when needUpgradeCoin_ holds a
// special result instead of a price.
void UIManagerMainCharacter::PressTalentUpgrade() {
    if (OS_Support::LOG_SERVER) qx::log::Error("isTalentUpgrade : " + std::string(isTalentUpgrade_ ? "True" : "False") + "\n");
    if (isTalentUpgrade_) return;
    auto* p = DB_PlayerGameData::Ins();
    int T = p->getUserTalentTotalLevel();
    int S = p->getTutorialRewardCount();
    if (!p->links().CoinConsume(needUpgradeCoin_, false)) {
        // The tutorial's first two levels go ahead for all the coins the player has.
        bool tutorial = (T == 0 && S <= 12) || (T == 1 && S >= 13);
        if (!tutorial) {
            isTalentUpgrade_ = false;
            return;
        }
        // If the second attempt fails as well, the balance is emptied and the upgrade still
        // starts: a price of 500 against 300 coins leaves 0.
        if (!p->links().CoinConsume(needUpgradeCoin_, false) && (T == 0 || T == 1)) p->setCoin(0);
    }
    // The flag goes up before the upgrade starts, so a second press meanwhile returns at the top
    // instead of paying again.
    isTalentUpgrade_ = true;
    // T is the total before this purchase, so totals 0 to 3 cover the first four levels, and the
    // fifth purchase is the first to go to the server.
    if (T <= 3) {
        p->StartRoutine(p->TalentUpgrade(false));
    } else if (auto* server = HXServerAction::Ins()) {
        server->quellix_talent_check_doing(p->getUserTalentNextTotalLevel());
    } else {
        isTalentUpgrade_ = false;
    }
}

// Passes the rewind on to the slots that exist, so it may be called before the panel is built.
void UIManagerMainCharacter::InfomationDewind() {
    for (auto& s : talentSlot_)
        if (s) s->RewindBubble();
}
