// The hub's top bar of player values and the action-point recovery, which grants a point per
// interval of server-synchronised time and, after an absence, every point that fell due.
#include <algorithm>

#include "base/HXConfig.h"
#include "core/SCGlobal.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"

void UIManagerMain::UserDataInit(int _userDataType, int _value) {
    qx::UILabel* label = nullptr;
    std::string text = "[B]";
    switch (_userDataType) {
        case MAIN_USER_LEVEL:
            label = Label_Main_User_Level_.get();
            text += "LV" + std::to_string(_value);
            break;
        case MAIN_USER_ACTIONPOINT:
            label = Label_Main_User_ActionPoint_.get();
            text += std::to_string(_value) + "/" + std::to_string(HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX);
            break;
        case MAIN_USER_COIN:
            label = Label_Main_User_Coin_.get();
            text += std::to_string(_value);
            break;
        case MAIN_USER_GEM:
            label = Label_Main_User_Gem_.get();
            text += std::to_string(_value);
            break;
        default:
            return;
    }
    if (label) label->setText(text);
}

void UIManagerMain::UserDataInit(int _userDataType) {
    if (_userDataType != MAIN_USER_EXP) return;
    if (auto* bar = Slider_User_Exp_Gage_.get())
        if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) bar->setValue(p->USER_NOW_EXP_PERCENT());
}

qx::Routine UIManagerMain::USER_ACTIONPOINTER_TIMER() {
    if (isTimer_) {
        co_await qx::NextFrame();
        co_return;
    }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    SCGlobal* g = SCGlobal::Ins();
    if (!p || !g) co_return;
    isTimer_ = true;
    qx::Ref<qx::UILabel> countdown = Label_Main_User_ActionPoint_Timer_;
    auto show = [&countdown](bool on) {
        if (qx::UILabel* l = countdown.get()) l->object()->SetActive(on);
    };
    auto text = [&countdown](const std::string& t) {
        if (qx::UILabel* l = countdown.get()) l->setText(t);
    };
    const int max = HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX;
    const int64_t interval = std::max<int64_t>(1, HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER);
    const int64_t notRunning = HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER;
    show(true);
    int points = p->getActionPoint();
    if (points < max && p->getActionPointRecoveryTime() == notRunning)
        p->setActionPointRecoveryTime(g->getTimeNowSec() + interval);
    for (;;) {
        if (points >= max) {
            p->setActionPointRecoveryTime(notRunning);
            show(false);
            isTimer_ = false;
            co_return;
        }
        points = p->getActionPoint();
        const int64_t due = p->getActionPointRecoveryTime();
        const int64_t now = g->getTimeNowSec();
        if (now >= due && points < max) {
            // The next point falls due one interval after this one, not after now. An absence
            // is made up at once: every point that fell due, up to the maximum, in one step, so
            // a count from outside far below it never turns into billions of turns.
            const int64_t fellDue = (now - due) / interval + 1;
            const int64_t owed = std::min<int64_t>(fellDue, static_cast<int64_t>(max) - points);
            p->setActionPointRecoveryTime(due + owed * interval);
            p->setActionPoint(static_cast<int>(points + owed));  // at most the maximum
            points = p->getActionPoint();
            text("");
        } else {
            co_await qx::WaitSeconds(0.33f);
            // The points may have changed during the wait: a spend then started no recovery of
            // its own (this one was running), so this one goes on from the points as they are
            // now, never from the count it read before.
            points = p->getActionPoint();
            text(g->Timer(p->getActionPointRecoveryTime(), 1).value_or(""));
        }
        if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED)
            DB_PlayerGameData::SetPrefLong(HXConfig::DIS_CONNECTED_INTERNET_TIMER, g->getTimeNowSec());
        if (points >= max) p->setActionPointRecoveryTime(notRunning);
    }
}
