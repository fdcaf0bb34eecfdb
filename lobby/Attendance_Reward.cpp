#include "lobby/Attendance_Reward.h"

#include <functional>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "core/HXMobileServices.h"
#include "core/SCGlobal.h"
#include "core/UI_PopUp.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopupDailyAttendance.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {
// A day that is over: its card and pictures dimmed, its texts in a dark grey that still reads
// on the dimmed card.
const qx::Color kGrey = qx::Color::Bytes(150, 150, 150);
const qx::Color kGreyInk = qx::Color::Bytes(40, 38, 36);
const qx::Color kGreyLight = qx::Color::Bytes(215, 215, 215);  // an outlined count stays light
// The day's name on the cream card.
const qx::Color kDayInk = qx::Color::Bytes(120, 62, 12);

void Walk(qx::Object* o, const std::function<void(qx::UIWidget*)>& f) {
    for (auto* w : o->GetComponents<qx::UIWidget>()) f(w);
    for (qx::Object* c : o->children()) Walk(c, f);
}
}  // namespace

Attendance_Reward* Attendance_Reward::Build(qx::Scene& scene, qx::Object* parent, int day_) {
    const bool big = day_ == 7;
    qx::Object* o = uibuild::Node(scene, "Attendance_Reward_" + std::to_string(day_), parent);
    auto* self = o->AddComponent<Attendance_Reward>();
    self->day_ = day_;
    const int w = big ? 300 : 146, h = 230;
    self->Sprite_Attendance_Reward_Day_BG_ = uibuild::Sprite(scene, "Sprite_Day_BG", o, "ui_attendance_bg_on", {0, 0}, w, h, 10);
    // The day's name and its number read as one caption ("D 1"): one ends where the other
    // begins, whatever the name's length in the language (Init orders them for it).
    self->Label_Attendance_Reward_Day_ = uibuild::Label(scene, "Label_Day", o, "", {2, 92}, 22, 12, 90);
    self->Label_Attendance_Reward_Day_->pivot = {1, 0.5f};
    self->Label_Attendance_Reward_Day_->setAlignment(qx::TextAlignment::Right);
    self->Label_Attendance_Reward_Day_->color = kDayInk;
    self->Label_Attendance_Reward_Day_Number_ = uibuild::Label(scene, "Label_Day_Number", o, "", {8, 92}, 26, 12, 40);
    self->Label_Attendance_Reward_Day_Number_->pivot = {0, 0.5f};
    self->Label_Attendance_Reward_Day_Number_->setAlignment(qx::TextAlignment::Left);
    self->Label_Attendance_Reward_Day_Number_->color = kDayInk;
    for (int i = 0; i < 2; ++i) {
        const float x = big ? (i == 0 ? -70.0f : 70.0f) : 0.0f, y = big ? 10.0f : (i == 0 ? 24.0f : -40.0f);
        qx::Object* item = uibuild::Node(scene, "Obj_RewardItem_" + std::to_string(i), o, {x, y});
        self->Obj_RewardItem_.push_back(item);
        // The first and the second reward open their information.
        item->AddComponent<qx::UIHitArea>(qx::Vec2{90, 90});
        qx::Ref<Attendance_Reward> info(self);
        item->AddComponent<qx::UIEventListener>()->onClick = [info, i] {
            if (Attendance_Reward* r = info.get()) i == 0 ? r->LeftItemInfomamtion() : r->RightItemInfomamtion();
        };
        self->Sprite_Attendance_Reward_Item_Icon_.push_back(uibuild::Sprite(scene, "Sprite_Icon", item, "white", {0, 0}, 90, 90, 13));
        // The count sits in the icon's lower right corner, its right edge on the icon's.
        qx::UILabel* v = uibuild::Label(scene, "Label_Value", item, "", {36, -30}, 22, 14);
        v->pivot = {1, 0.5f};
        v->setOverflow(qx::TextOverflow::ShrinkContent);
        v->setSize(72, 30);
        v->setAlignment(qx::TextAlignment::Right);
        v->effect = qx::LabelEffect::Outline;
        v->effectColor = qx::Color::Bytes(30, 40, 70);
        self->Label_Attendance_Reard_Item_Value_.push_back(v);
    }
    self->Obj_Attendance_Reward_Get_ = uibuild::Sprite(scene, "Obj_Attendance_Reward_Get", o, "stamp_claimed", {0, 0}, 120, 120, 16)->object();
    qx::Object* timer = uibuild::Node(scene, "Obj_Attendance_Reward_Timer", o, {0, -88});
    self->Obj_Attendance_Reward_Timer_ = timer;
    uibuild::Sprite(scene, "Sprite_Timer_BG", timer, "capsule", {0, 0}, w - 12, 40, 15, qx::Color::Bytes(40, 50, 90, 200));
    self->Label_Attendance_Reward_Timer_ = uibuild::Label(scene, "Label_Timer", timer, "", {0, 0}, 18, 16, w - 16);
    qx::Ref<Attendance_Reward> ref(self);
    self->Obj_Get_ = lobby::MakeButton(scene, "Obj_Get", o, "btn_green", {0, -88}, w - 16, 48, 15, [ref] {
        if (Attendance_Reward* r = ref.get()) r->AttendanceRewardGet();
    }, &self->Label_Get_, 22);
    return self;
}

void Attendance_Reward::Grey(bool on) {
    if (colours_.empty()) {
        // Remembered once, from the layout's own colours (none of them grey).
        Walk(object(), [this](qx::UIWidget* w) {
            if (!(w->color == kGrey) && !(w->color == kGreyInk) && !(w->color == kGreyLight))
                colours_.push_back({w, w->color});
        });
    }
    for (auto& [w, c] : colours_) {
        const auto* l = dynamic_cast<qx::UILabel*>(w);
        w->color = !on ? c : !l ? kGrey : l->effect == qx::LabelEffect::Outline ? kGreyLight : kGreyInk;
    }
    greyed_ = on;
}

qx::Routine Attendance_Reward::Init(int d, RewardList list) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    day_ = d;
    attendanceReward_ = std::move(list);
    Grey(false);
    lobby::SetActive(Obj_Get_, false);
    lobby::SetActive(Obj_Attendance_Reward_Timer_, false);
    lobby::SetActive(Obj_Attendance_Reward_Get_, false);
    for (auto& o : Obj_RewardItem_) lobby::SetActive(o, true);
    TD* td = TD::Ins();
    lobby::SetText(Label_Attendance_Reward_Day_, td->DAY);
    lobby::SetText(Label_Attendance_Reward_Day_Number_, std::to_string(day_));
    // English and German name the day before its number ("D 1"); Korean, Japanese and Chinese
    // count it after the number ("1일", "1日"), so there the number comes first, close to it.
    const TD::LANGUAGE_TYPE lang = TD::LANGUAGE();
    const bool countAfter = lang == TD::LANGUAGE_TYPE::KOR || lang == TD::LANGUAGE_TYPE::JPN ||
                            lang == TD::LANGUAGE_TYPE::CHN || lang == TD::LANGUAGE_TYPE::TWN;
    auto place = [](qx::UILabel* l, bool first, float x) {
        if (!l) return;
        l->pivot = {first ? 1.0f : 0.0f, 0.5f};
        l->setAlignment(first ? qx::TextAlignment::Right : qx::TextAlignment::Left);
        l->object()->setLocalPosition({x, 92});
    };
    place(Label_Attendance_Reward_Day_.get(), !countAfter, countAfter ? 4.0f : 2.0f);
    place(Label_Attendance_Reward_Day_Number_.get(), countAfter, countAfter ? 2.0f : 8.0f);
    lobby::SetText(Label_Get_, td->GET);
    // Two rewards stand side by side (a little smaller on a small card, so neither covers the
    // other); one stands alone in the middle.
    const bool pair = day_ != 7 && attendanceReward_.size() > 1;
    for (size_t i = 0; i < Sprite_Attendance_Reward_Item_Icon_.size(); ++i) {
        const bool has = i < attendanceReward_.size();
        lobby::SetActive(Obj_RewardItem_[i], has);
        if (!has) continue;
        const AcheiveItem& r = attendanceReward_[i];
        const int side = pair ? 64 : 90;
        const float apart = day_ == 7 ? 70.0f : 34.0f;
        const bool two = attendanceReward_.size() > 1;
        if (qx::Object* o = Obj_RewardItem_[i].get()) {
            o->setLocalPosition({two ? (i == 0 ? -apart : apart) : 0.0f, day_ == 7 ? 10.0f : pair ? 14.0f : 24.0f});
            if (auto* hit = o->GetComponent<qx::UIHitArea>()) hit->size = {static_cast<float>(side), static_cast<float>(side)};
        }
        lobby::SetItemIcon(Sprite_Attendance_Reward_Item_Icon_[i].get(), r.acheiveItemSubType);
        lobby::FitLongerSide(Sprite_Attendance_Reward_Item_Icon_[i].get(), side);
        if (qx::UILabel* v = Label_Attendance_Reard_Item_Value_[i].get()) {
            v->object()->SetActive(r.value >= 2);
            v->setText("x" + std::to_string(r.value));
        }
    }
    const int C = p.getDailyAttendanceReward();
    const int64_t T = p.getDailyAttendanceRewardTimer();
    if (C >= day_) {
        if (Sprite_Attendance_Reward_Day_BG_) Sprite_Attendance_Reward_Day_BG_->setSpriteName(attendanceRewardGeted_);
        co_await qx::WaitSeconds(static_cast<float>(day_) * 0.1f);
        lobby::SetActive(Obj_Attendance_Reward_Get_, true);
        for (auto& o : Obj_RewardItem_) lobby::SetActive(o, false);
    } else if (C + 1 == day_) {
        if (Sprite_Attendance_Reward_Day_BG_) Sprite_Attendance_Reward_Day_BG_->setSpriteName(attendanceRewardGet_);
        if (lobby::Now() < T + SCGlobal::kOneDay) {
            lobby::SetActive(Obj_Attendance_Reward_Timer_, true);
            StartRoutine(Attendance_ReminingTimer());
        } else {
            lobby::SetActive(Obj_Get_, true);
        }
    } else {
        if (Sprite_Attendance_Reward_Day_BG_) Sprite_Attendance_Reward_Day_BG_->setSpriteName(attendanceRewardGet_);
        if (day_ != 2 && day_ != 7) Grey(true);
    }
}

qx::Routine Attendance_Reward::Attendance_ReminingTimer() {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    const int64_t target = p.getDailyAttendanceRewardTimer() + SCGlobal::kOneDay;
    while (true) {
        co_await qx::WaitSeconds(0.4f);
        if (p.getDailyAttendanceReward() != 0 && lobby::Now() < p.getDailyAttendanceRewardTimer() + SCGlobal::kOneDay) {
            if (SCGlobal* g = SCGlobal::Ins())
                if (auto t = g->Timer(target, 1)) lobby::SetText(Label_Attendance_Reward_Timer_, *t);
            continue;
        }
        if (SCGlobal* g = SCGlobal::Ins()) g->getDailyRewardDay();
        if (PopupDailyAttendance* popup = PopupDailyAttendance::Ins()) popup->Init();
        lobby::Links(scene()).InitLeftButton(scene());
        co_return;
    }
}

void Attendance_Reward::AttendanceRewardGet() {
    // What the press opens (the list of the day's rewards, a refusal's box) answers it over
    // the check-in, which stands in the box line.
    PopupDailyAttendance* owner = PopupDailyAttendance::Ins();
    const UI_PopUp::ActingIn acting(owner ? owner->object() : nullptr);
    if (lobby::RefuseDisconnected()) return;
    // While a server-time check is under way "now" is not the server's: a stale control is
    // ignored, as one pressed before its day.
    if (HXServerAction::TIME_SERVER_STATUS() != HXConfig::SERVER_TIME_CONNECTED) {
        // With no server set the check never comes: the claim asks for it and is told so.
        HXServerAction* s = HXServerAction::Ins();
        if (s && !s->HasServerAddress()) s->server_time_check_doing([] {});
        else if (PopupDailyAttendance* popup = PopupDailyAttendance::Ins()) popup->RebuildWhenClockAnswers();
        return;
    }
    if (lobby::LoginGateRefuses()) return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    const int C = p.getDailyAttendanceReward();
    // Seven lists only: after the seventh claim nothing is left to grant.
    if (!PopupDailyAttendance::ClaimOpen(C, p.getDailyAttendanceRewardTimer(), lobby::Now())) return;
    lobby::SetActive(Obj_Get_, false);
    lobby::Sound("Elevator/2_gear_start_ELEVATOR Startup 01 (mono)", static_cast<float>(day_) * 0.1f, 2.0f);
    DB_ItemRewards::Acheive_Completed(DB_ItemRewards::GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST()[static_cast<size_t>(C)], false,
                                      true, false);
    p.setDailyAttendanceReward(C + 1);
    p.setDailyAttendanceRewardTimer(lobby::Now());
    if (PopupDailyAttendance* popup = PopupDailyAttendance::Ins()) popup->Init();
    lobby::Links(scene()).InitLeftButton(scene());
    if (HXServerAction* s = HXServerAction::Ins()) s->quellix_cloud_save_doing(true, 3);
    lobby::Sound("Game Victory/Rpg_A5_06176");
    if (HXMobileServices* m = HXMobileServices::Ins()) StartRoutine(m->Init());
}

void Attendance_Reward::LeftItemInfomamtion() {
    if (!attendanceReward_.empty())
        lobby::Links(scene()).ShowEtcItemInfo(scene(), attendanceReward_[0].acheiveItemSubType,
                                                                      attendanceReward_[0].value);
}

void Attendance_Reward::RightItemInfomamtion() {
    if (attendanceReward_.size() > 1)
        lobby::Links(scene()).ShowEtcItemInfo(scene(), attendanceReward_[1].acheiveItemSubType,
                                                                      attendanceReward_[1].value);
}
