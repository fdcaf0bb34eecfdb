/*
 * Holds the game-wide clock and daily reset, and decides whether the player can pay a price. Times
 * are the local clock minus a stored server difference, and the daily reset and countdown texts
 * build on server time. A purchase is tested against the profile's balances, then either paid at
 * once or left to a dialog whose OK handler tests it again. Once the object registers itself in
 * Awake, the profile's link slots route to it; until then they use their earlier functions.
 */
#include "core/SCGlobal.h"

#include "engine/links.h"
#include "profile/ProfileLinks.h"

#include <cstdio>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "base/HXConfig.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Feedback.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {

struct GlobalState {
    double diff = 0.0;
};
// The difference lives in scene state, not in the SCGlobal object, so the static accessor works
// before that object exists.
GlobalState& state() { return qx::Scene::Get().State<GlobalState>(); }

bool Disconnected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED; }

void Toast(const std::string& text, float seconds) {
    if (SC_ErrorMessage* t = SC_ErrorMessage::Ins()) t->Show(text, seconds);
    else qx::log::Warning("[ SCGlobal ] no error toast in the scene for: " + text);
}

void Dialog(const std::string& title, const std::string& message, UNIT::DELE_ACTION ok) {
    // With no dialog in the scene the ok action is dropped without being run, and a warning is
    // logged.
    if (SC_PopupMessage* d = SC_PopupMessage::Ins())
        d->ShowPopup(title, message, SC_PopupMessage::PopupMessageType::OK_CANCLE, std::move(ok));
    else qx::log::Warning("[ SCGlobal ] no confirmation dialog in the scene for: " + title);
}

// two(n): at least two digits, a leading zero, the sign in front ("05", "123", "-05").
std::string Two(int64_t n) {
    char buf[32];
    // The sign is printed apart from the magnitude because "%02lld" counts it towards the width
    // and would turn -5 into "-5".
    std::snprintf(buf, sizeof buf, "%s%02lld", n < 0 ? "-" : "", static_cast<long long>(n < 0 ? -n : n));
    return buf;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // Only the first match is replaced; a text without the placeholder comes back unchanged.
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

SCGlobal* SCGlobal::Ins() { return qx::FindService<SCGlobal>(); }

double& SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF() { return state().diff; }

void SCGlobal::BindScene(qx::Scene& scene, SC_PopupMessage* dialog) {
    scPopupMessage_ = dialog;
    // The pairs hold the addresses of the panel fields, so the loop fills each field with a new
    // child of this object.
    for (auto [ref, name] : {std::pair{&OBJ_PANEL_BALL_, "OBJ_PANEL_BALL"},
                             {&OBJ_PANEL_BULLET_HERO_, "OBJ_PANEL_BULLET_HERO"},
                             {&OBJ_PANEL_BULLET_ENEMY_, "OBJ_PANEL_BULLET_ENEMY"},
                             {&OBJ_PANEL_EFFECT_PLAY_, "OBJ_PANEL_EFFECT_PLAY"},
                             {&OBJ_PANEL_STAGE_CONTROLLER_, "OBJ_PANEL_STAGE_CONTROLLER"},
                             {&OBJ_PANEL_DAMAGE_, "OBJ_PANEL_DAMAGE"},
                             {&OBJ_PANEL_TRAP_, "OBJ_PANEL_TRAP"}})
        *ref = scene.CreateObject(name, object());
}

void SCGlobal::Awake() {
    scene().setService(this);
    // Publishes the dialog stored by BindScene, which therefore has to run before Awake.
    SC_PopupMessage::SetIns(scPopupMessage_.get());
    object()->DontDestroyOnLoad();
}

void SCGlobal::OnDestroy() { scene().clearService(this); }

// ---- clock ----------------------------------------------------------------------------------

int64_t SCGlobal::getTimeNowSec() {
    auto& clock = qx::Platform::Of(scene()).wallClock;
    // Without a wall clock the local time counts as 0. With local time 1000 and a difference of 40
    // the result is 960.
    timeSpan_ = clock ? clock->LocalSecondsSince1970() : 0.0;
    return static_cast<int64_t>(timeSpan_ - SERVER_CLIENT_TIME_SEC_DIFF());
}

void SCGlobal::setDiffServerClientTimeSec(double SERVER_TIME_SEC) {
    const double old = SERVER_CLIENT_TIME_SEC_DIFF();
    // getTimeNowSec has already taken the old difference off, so adding it back leaves local minus
    // server time, and repeated calls do not pile up. With local 1000, old 30 and server 960, now
    // is 970 and the new difference is 30 + 10 = 40.
    const double now = static_cast<double>(getTimeNowSec());
    SERVER_CLIENT_TIME_SEC_DIFF() = old + (now - SERVER_TIME_SEC);
}

void SCGlobal::setDailyRewardDay(int64_t dailyTime) {
    DAILY_REWARD_DAY_ = dailyTime;
    DB_PlayerGameData::SetPrefLong(HXConfig::USER_DAILY_REWARD_TIME, dailyTime);
}

int64_t SCGlobal::getDailyRewardDay() {
    // -1 marks a day not yet loaded; the saved value is read on first use, and 0 stands in when
    // none is saved.
    if (DAILY_REWARD_DAY_ == -1) DAILY_REWARD_DAY_ = DB_PlayerGameData::GetPrefLong(HXConfig::USER_DAILY_REWARD_TIME, 0);
    const int64_t serverDay = HXServerAction::GetIUnternetServerDays();
    if (DAILY_REWARD_DAY_ < serverDay) {
        // This getter also performs the daily reset. The day is stored before the counters are
        // refilled, so a read made during the refill finds it current and does not start a second
        // reset. Several missed days give one reset.
        setDailyRewardDay(serverDay);
        if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) {
            p->setResurrectionFreeCount(HXConfig::USER_FIRST_FREE_RESURRECTION_COUNT);
            p->setActionpointAdsRemainingCount(HXConfig::USER_FIRST_ACTIONPOINT_RIMAINING_COUNT);
            p->setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
            p->setDailyPakageGrowth(HXConfig::PAKAGE_DONT_PURCHASED);
            p->setDailyPakageAdvance(HXConfig::PAKAGE_DONT_PURCHASED);
        }
    }
    return DAILY_REWARD_DAY_;
}

std::optional<std::string> SCGlobal::Timer(int64_t Sec, int timerStatus) {
    TD* td = TD::Ins();
    // Sec is a moment on the same clock as getTimeNowSec, not a duration.
    const int64_t left = Sec - getTimeNowSec();
    std::string text = "[B]";
    if (timerStatus == 0 || left > ONE_DAY_SECOND) {
        // 93784 seconds left split into 1 day, 2 hours and 3 minutes, with the seconds dropped:
        // the day text is followed by "02:03".
        const int64_t d = left / 86400, r = left % 86400, h = r / 3600, m = (r / 60) % 60;
        text += "[55ff55]" + std::to_string(d) + td->DAY + " [ffffff]" + Two(h) + ":" + Two(m);
        return text;
    }
    if (timerStatus < 0 && left < 0) return std::nullopt;
    // The first branch that matches sets the form. With 3725 seconds left, status 2 gives
    // "01:02:05" and status 1 the same numbers with unit texts; with 125 left, status 1 gives
    // "02:05". Statuses 3 and 4 still print zeros at 0 seconds, where status 1 matches no branch.
    const int64_t h = left / 3600, m = (left / 60) % 60, s = left % 60;
    if (timerStatus == 2 && h >= 1) text += Two(h) + ":" + Two(m) + ":" + Two(s);
    else if ((timerStatus == 3 && h >= 0) || timerStatus == 4 || h >= 1)
        text += Two(h) + td->HOUR + Two(m) + td->MINUTE + Two(s) + td->SECOND;
    else if (timerStatus == 5 && m >= 0) text += Two(m) + td->MINUTE + Two(s) + td->SECOND;
    else if (m >= 1) text += Two(m) + ":" + Two(s);
    else if (s >= 1) text += std::to_string(s) + td->SECOND;
    // Still the bare prefix means no branch matched, so the caller gets no text instead of an
    // empty tag.
    if (text == "[B]") return std::nullopt;
    return text;
}

// ---- currency checks --------------------------------------------------------------------------

bool SCGlobal::ConsumeItemBuy(const AcheiveItem& _consumeTarget, bool isConsume, bool isBuyShop,
                              std::optional<AcheiveItem> _purchaseTarget, UNIT::DELE_ACTION tagetActionOK) {
    // Remote prices are not checked on the way in: a negative cost would raise the balance.
    if (_consumeTarget.value < 0) return false;
    // Remembered for a later Consume call, and stored before the tests below, so a refused cost
    // replaces the previous one too.
    consumeTarget_ = _consumeTarget;
    purchaseTarget_ = _purchaseTarget;
    TD* td = TD::Ins();
    if (Disconnected()) {
        Toast(td->NETWORK_ERROR_RETRY, 3.0f);
        return false;
    }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    const int v = _consumeTarget.value;
    switch (_consumeTarget.acheiveItemSubType) {
    case DB_Item::ITEM_TYPE_SILVER_KEY:
        // The two key types refuse without a message, unlike the gems and pieces below.
        if (p->getSilverKey() < v) return false;
        if (isConsume) p->subSilverKey(v);
        return true;
    case DB_Item::ITEM_TYPE_GOLD_KEY:
        if (p->getGoldKey() < v) return false;
        if (isConsume) p->subGoldKey(v);
        return true;
    case DB_Item::ITEM_TYPE_GEM:
        // True here means the gems suffice, not that they are spent: with a dialog open nothing
        // has been paid yet. A purchase target takes precedence over the caller's action, and
        // isConsume counts only when neither is given.
        if (p->getGem() >= v) {
            const std::string message = Replace(td->GEM_CONSUME_PURCHASE, "{0}", std::to_string(v));
            if (_purchaseTarget) {
                // The dialog confirms what it was opened with, even if another cost is tested
                // while it waits.
                std::optional<AcheiveItem> cost = _consumeTarget, purchase = _purchaseTarget;
                Dialog(td->BUY, message, [cost, purchase] {
                    // The object is looked up again when OK is pressed, as it may be gone by then;
                    // capturing this could leave a dangling pointer.
                    if (SCGlobal* g = SCGlobal::Ins()) g->consume(cost, purchase);
                });
            } else if (tagetActionOK) {
                // Gems are not subtracted on this path; what OK does is up to the caller's action.
                Dialog(td->BUY, message, std::move(tagetActionOK));
            } else if (isConsume) {
                p->subGem(v);
            }
            return true;
        }
        if (isBuyShop) {
            // The shop is offered in a dialog, and the result is still false because this purchase
            // does not go ahead.
            Dialog(td->SHOP, td->NOT_ENOUGH_GEM_GOING_BUY, [] {
                if (qx::Scene* s = qx::Scene::Current()) qx::Links<CoreLinks>(*s).PressTabButton_Shop();
            });
            qx::Links<CoreLinks>(scene()).Shop_Gacha_NontEnough_Dia_Pos();
            return false;
        }
        qx::Links<CoreLinks>(scene()).Shop_Gacha_NontEnough_Dia_Pos();
        Toast(td->USER_GEM_NOT_ENOUGH, 2.0f);
        return false;
    case DB_Item::ITEM_TYPE_GEM_PIECE:
        if (p->getGemPiece() >= v) {
            if (isConsume) p->subGemPiece(v);
            return true;
        }
        Toast(td->USER_GEM_PIECE_NOT_ENOUGH, 2.0f);
        return false;
    case DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE:
        if (p->getUserRandomScrollPiece() >= v) {
            if (isConsume) p->subUserRandomScrollPiece(v);
            return true;
        }
        Toast(td->USER_RANDOM_SCROLL_PIECE_NOT_ENOUGH, 2.0f);
        return false;
    case DB_Item::ITEM_TYPE_SILVER_KEY_PIECE:
        if (p->getSilverKeyPiece() >= v) {
            if (isConsume) p->subSilverKeyPiece(v);
            return true;
        }
        Toast(td->USER_SILVER_KEY_PIECE_NOT_ENOUGH, 2.0f);
        return false;
    default: return false;
    }
}

void SCGlobal::Consume() { consume(consumeTarget_, purchaseTarget_); }

void SCGlobal::consume(const std::optional<AcheiveItem>& cost, const std::optional<AcheiveItem>& purchase) {
    // Empty when Consume is called before ConsumeItemBuy has stored a cost.
    if (!cost || cost->value < 0) return;
    // Connection and balance are tested anew, since both can change while the dialog waits. A
    // balance that has become too small ends the call with nothing paid or granted.
    if (Disconnected()) {
        Toast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return;
    }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    const int v = cost->value;
    switch (cost->acheiveItemSubType) {
    case DB_Item::ITEM_TYPE_SILVER_KEY:
        if (p->getSilverKey() >= v) p->subSilverKey(v);
        break;
    case DB_Item::ITEM_TYPE_GOLD_KEY:
        if (p->getGoldKey() >= v) p->subGoldKey(v);
        break;
    case DB_Item::ITEM_TYPE_GEM_PIECE:
        if (p->getGemPiece() >= v) p->subGemPiece(v);
        break;
    case DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE:
        if (p->getUserRandomScrollPiece() >= v) p->subUserRandomScrollPiece(v);
        break;
    case DB_Item::ITEM_TYPE_SILVER_KEY_PIECE:
        if (p->getSilverKeyPiece() >= v) p->subSilverKeyPiece(v);
        break;
    case DB_Item::ITEM_TYPE_GEM:
        if (p->getGem() >= v) {
            p->subGem(v);
            // The purchase is granted in the gem case alone, and after the gems are taken; for the
            // other types it is ignored.
            if (purchase) DB_ItemRewards::Acheive_Completed({*purchase}, false, true, false);
        }
        break;
    default: break;
    }
}

bool SCGlobal::CoinConsume(int _consumeCoin, bool isConsume) {
    if (_consumeCoin < 0) return false;
    if (Disconnected()) {
        Toast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return false;
    }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    // The balance may equal the cost. With isConsume false this only answers whether the coins
    // suffice, though the shortage message still appears.
    const bool ok = p->getCoin() >= _consumeCoin;
    if (!ok) Toast(TD::Ins()->USER_GOLD_NOT_ENOUGH, 2.0f);
    else if (isConsume) p->subCoin(_consumeCoin);
    return ok;
}

bool SCGlobal::ActionPointConsome(int _consumeActionPoint) {
    if (_consumeActionPoint < 0) return false;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    // Unlike CoinConsume this tests no connection and has no dry run: a sufficient balance is
    // charged at once.
    const bool ok = p->getActionPoint() >= _consumeActionPoint;
    if (ok) {
        p->subActionPoint(_consumeActionPoint);
    } else {
        qx::Links<CoreLinks>(scene()).ShowActionPointPopup();
        Toast(TD::Ins()->USER_ACTIONPOINT_NOT_ENOUGH, 2.0f);
    }
    return ok;
}

namespace {
// The profile reads "now", the daily reset and the coin check through the global object once
// it exists, and through its own view of the clock before.
template <class Slot, class Global>
Slot Served(Slot own, Global global) {
    // The global object is looked up on each call, not when the slot is filled, so a slot follows
    // its creation and removal. Both returns must deduce the same type, so a global function has
    // to return exactly what its slot returns.
    return [own = std::move(own), global](auto&&... args) {
        if (SCGlobal* g = SCGlobal::Ins()) return global(*g, std::forward<decltype(args)>(args)...);
        return own(std::forward<decltype(args)>(args)...);
    };
}
const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    // Each slot's current function is passed in before the slot is overwritten, which keeps it as
    // the fallback.
    l.getTimeNowSec = Served(l.getTimeNowSec, [](SCGlobal& g) { return g.getTimeNowSec(); });
    l.getDailyRewardDay = Served(l.getDailyRewardDay, [](SCGlobal& g) { return g.getDailyRewardDay(); });
    l.getServerClientTimeSecDiff =
        Served(l.getServerClientTimeSecDiff, [](SCGlobal&) { return SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF(); });
    // Writes the difference as given, whereas setDiffServerClientTimeSec works it out from a
    // server time.
    l.setServerClientTimeSecDiff =
        Served(l.setServerClientTimeSecDiff, [](SCGlobal&, double v) { SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF() = v; });
    l.getDailyRewardDayField = Served(l.getDailyRewardDayField, [](SCGlobal& g) { return g.dailyRewardDayField(); });
    l.setDailyRewardDayField = Served(l.setDailyRewardDayField, [](SCGlobal& g, int64_t v) { g.setDailyRewardDayField(v); });
    l.CoinConsume = Served(l.CoinConsume, [](SCGlobal& g, int coin, bool consume) { return g.CoinConsume(coin, consume); });
});
}  // namespace
