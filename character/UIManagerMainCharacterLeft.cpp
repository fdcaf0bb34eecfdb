// The lobby's left column of event buttons: packages, first gift, attendance, the ad-free offer
// and the Supply talent's idle reward, with the marks that say something waits there.
#include <string>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "character/CharacterWidgets.h"
#include "character/UIManagerMainCharacter.h"
#include "engine/links.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMainPlanet.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

// Builds the lobby's column of five event buttons, decides which of them show and carry a mark,
// and handles their presses. The build step creates every button hidden and fills the member
// references that the other methods work on, so it has to run first. InitLeftButton then reads the
// profile and the server time status and can be called again after either changes. A press leads
// to the matching popup; the supply and attendance presses are refused with an error toast while
// the server time is disconnected.
void UIManagerMainCharacter::BuildLeftColumn(qx::Scene& scene, qx::Object* root) {
    qx::Object* gridObj = uibuild::Node(scene, "Grid_LeftButton", root, {-302, 200});
    auto* grid = gridObj->AddComponent<qx::UIGrid>();
    grid->arrangement = qx::UIGrid::Arrangement::Vertical;
    grid->cellWidth = 100;
    grid->cellHeight = 140;  // a button and its two-line caption
    grid->maxPerLine = 6;
    Grid_LeftButton_ = grid;
    // Each row points at the member references it fills, so the loop below can assign them without
    // a case per button.
    struct B {
        const char* name;
        const char* sprite;
        qx::ObjRef* button;
        qx::ObjRef* mark;
        void (UIManagerMainCharacter::*press)();
    };
    // Row order is also the index into Label_LeftButton_, and LeftButton_LC lists its captions in
    // the same order. Moving a row means moving its caption too.
    const B buttons[] = {
        {"Obj_Talent_Supply_Time_Reward", "main_icon_hour_reward", &Obj_Talent_Supply_Time_Reward_,
         &Obj_Talent_Supply_Time_Reward_Mark_, &UIManagerMainCharacter::PressPopupSupplyTimerRewardShow},
        {"Obj_Pakage", "main_icon_package", &Obj_Pakage_, &Obj_Pakage_Mark_, &UIManagerMainCharacter::Show_Pakage},
        {"Obj_FirstBuyReward", "main_icon_first_gift", &Obj_FirstBuyReward_, &Obj_FirstBuyReward_Mark_,
         &UIManagerMainCharacter::Show_FirstBuyReward},
        {"Obj_Daily_Attendance_Check_Btn", "main_icon_attendance", &Obj_Daily_Attendance_Check_Btn_,
         &Obj_Daily_Attendance_Check_Btn_Mark_, &UIManagerMainCharacter::Show_Daily_Attendance_Check},
        {"Obj_PopUpADFree_Btn", "main_icon_ad_free", &Obj_PopUpADFree_Btn_, &Obj_ADFree_Mark_, &UIManagerMainCharacter::Show_ADFree},
    };
    int i = 0;
    for (const B& b : buttons) {
        auto press = b.press;
        qx::UILabel* caption = nullptr;
        // The object's name gets the row number in front, but its mark's does not: the second row
        // gives "1Obj_Pakage" and "Obj_Pakage_Mark".
        qx::Object* o = charui::Button(scene, std::to_string(i) + b.name, gridObj, b.sprite, {0, 0}, 90, 90, 20, [this, press] {
            if (press) (this->*press)();
        }, &caption, 18);
        // The caption under the button, as the tab bar's.
        caption->object()->setLocalPosition({0, -69});
        caption->setMaxWidth(104);  // two lines at most, kept on the screen
        caption->setSize(104, 52);
        caption->effect = qx::LabelEffect::Outline;
        caption->effectColor = qx::Color::Bytes(32, 36, 44);
        Label_LeftButton_[static_cast<size_t>(i++)] = caption;
        // The supply icon is one of the second atlas's pictures.
        if (b.press == &UIManagerMainCharacter::PressPopupSupplyTimerRewardShow)
            o->GetComponent<qx::UISprite>()->setAtlas("Atlas/Atlas_UI_02");
        *b.button = o;
        *b.mark = charui::Mark(scene, std::string(b.name) + "_Mark", o, {32, 32}, 23);
        o->SetActive(false);
    }
    // Hangs on root rather than the grid, so the column's layout does not move it.
    Obj_NewCharacterSkinMark_ = charui::Mark(scene, "Obj_NewCharacterSkinMark", root, {-170, 610}, 30);
}

void UIManagerMainCharacter::LeftButton_LC() {
    TD* td = TD::Ins();
    // Pointers to the current texts, one per label; the loop below indexes this array by the label
    // count, so both must stay at five.
    const std::string* captions[5] = {&td->USER_TALENTS[7], &td->DAILY_PAKAGE, &td->FIRST_BUY_REWATD_TITLE,
                                      &td->DAILY_ATTENDANCE_CHECK, &td->AD_FREE_ITEM};
    for (size_t i = 0; i < Label_LeftButton_.size(); ++i)
        if (qx::UILabel* l = Label_LeftButton_[i].get()) l->setText(*captions[i]);
}

void UIManagerMainCharacter::Show_ADFree() {
    if (PopUpADFree* offer = PopUpADFree::Ins()) offer->Show();
}

void UIManagerMainCharacter::InitLeftButton() {
    LeftButton_LC();
    auto* p = DB_PlayerGameData::Ins();
    auto show = [](const qx::ObjRef& o, bool on) {
        if (o) o->SetActive(on);
    };
    // Every offer below depends on server time or purchase state, so it is evaluated only while
    // connected. The supply button is not touched in either branch.
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED) {
        // The button stays until all three packages are bought, while its mark follows the supply
        // package alone. With supply bought and growth not, the button shows without a mark.
        bool allTaken = p->getDailyPakageSupply() == HXConfig::PAKAGE_PURCHASED &&
                        p->getDailyPakageGrowth() == HXConfig::PAKAGE_PURCHASED &&
                        p->getDailyPakageAdvance() == HXConfig::PAKAGE_PURCHASED;
        show(Obj_Pakage_, !allTaken);
        if (!allTaken) show(Obj_Pakage_Mark_, p->getDailyPakageSupply() == HXConfig::PAKAGE_DONT_PURCHASED);

        bool firstGiftOpen = p->getFirstBuyRewardStatus() == HXConfig::PAKAGE_DONT_PURCHASED;
        show(Obj_FirstBuyReward_, firstGiftOpen);
        // The mark appears once a cash item has been bought while the gift's status is still open.
        if (firstGiftOpen) show(Obj_FirstBuyReward_Mark_, p->isFirstCashItemBuy());

        int claimed = p->getDailyAttendanceReward();
        bool attendance = claimed < HXConfig::WEEK_DAY;
        show(Obj_Daily_Attendance_Check_Btn_, attendance);
        // Nothing claimed yet marks the button at once. Otherwise a full day of 86400 seconds must
        // pass: a stored time of 1000000 brings the mark back at 1086400.
        if (attendance)
            show(Obj_Daily_Attendance_Check_Btn_Mark_,
                 claimed == 0 || p->links().getTimeNowSec() >= p->getDailyAttendanceRewardTimer() + 86400);

        bool adFreeOpen = p->getAdFree() == HXConfig::AD_FREE_DONT_PURCHASED;
        show(Obj_PopUpADFree_Btn_, adFreeOpen);
        // A missing preference reads as false, so the mark shows until that flag is stored as
        // true.
        if (adFreeOpen) show(Obj_ADFree_Mark_, !DB_PlayerGameData::GetPrefBool(HXConfig::AD_FREE_MARK_OPEN, false));

        int costumes = static_cast<int>(DB_Item::GET_BODY_SKIN_LIST().size() + DB_Item::GET_HEAD_SKIN_LIST().size());
        // Compares the stored count with body and head costumes together. With 12 bodies and 8
        // heads, a stored 18 shows the mark and 20 hides it.
        show(Obj_NewCharacterSkinMark_, DB_PlayerGameData::GetPrefInt(HXConfig::CHARACTER_SKIN_COUNT, 0) < costumes);
        if (UIManagerMainPlanet* planet = UIManagerMainPlanet::Ins()) planet->Init();
    } else {
        // The ad-free button is not in this list and keeps its last state.
        show(Obj_NewCharacterSkinMark_, false);
        show(Obj_FirstBuyReward_, false);
        show(Obj_Pakage_, false);
        show(Obj_Daily_Attendance_Check_Btn_, false);
    }
    IsEquipmentItemUpgrade();
    // Comes last, because the layout has to follow the visibility changes above.
    if (Grid_LeftButton_) Grid_LeftButton_->Reposition();
}

void UIManagerMainCharacter::PressPopupSupplyTimerRewardShow() {
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        DB_PlayerGameData::Ins()->links().ShowErrorToast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return;
    }
    // The reply may arrive after the tab is gone, so the callback keeps an object reference and
    // looks the component up again instead of capturing this.
    qx::ObjRef self = object();
    if (auto* server = HXServerAction::Ins())
        server->server_time_check_doing([self] {
            if (qx::Object* o = self.get())
                if (auto* tab = o->GetComponent<UIManagerMainCharacter>()) tab->PopupSupplyTimerRewardShow();
        });
}

void UIManagerMainCharacter::PopupSupplyTimerRewardShow() {
    // Tested again because the status may have changed while the time check was running.
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        DB_PlayerGameData::Ins()->links().ShowErrorToast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return;
    }
    if (PopupSupplyTimerReward* supply = PopupSupplyTimerReward::Ins()) supply->Show();
}

void UIManagerMainCharacter::Show_Daily_Attendance_Check() {
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        DB_PlayerGameData::Ins()->links().ShowErrorToast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return;
    }
    PopupDailyAttendance::Show_Daily_Attendance_Check();
}

// Unlike the supply and attendance presses, this one does not test the server time status.
void UIManagerMainCharacter::Show_Pakage() {
    bool shown = Obj_PakagePopup_ && Obj_PakagePopup_->activeSelf();
    if (Obj_PakagePopup_) Obj_PakagePopup_->SetActive(!shown);
    // The popup's own state decides (it can close itself).
    if (SC_DailyPakage* packages = SC_DailyPakage::Ins()) packages->Toggle();
}

// Does not check the gift's status itself; it relies on InitLeftButton hiding the button once the
// gift is no longer open.
void UIManagerMainCharacter::Show_FirstBuyReward() {
    if (Obj_PopupFirstBuyReward_) Obj_PopupFirstBuyReward_->SetActive(!Obj_PopupFirstBuyReward_->activeSelf());
    if (PopupFirstBuyReward* gift = PopupFirstBuyReward::Ins()) gift->Toggle();
}


