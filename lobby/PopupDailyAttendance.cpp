#include "lobby/PopupDailyAttendance.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "core/SCGlobal.h"
#include "core/UI_PopUp.h"
#include "lobby/Attendance_Reward.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

PopupDailyAttendance* PopupDailyAttendance::Ins() { return qx::FindService<PopupDailyAttendance>(); }

bool PopupDailyAttendance::ClaimOpen(int claimed, int64_t lastClaim, int64_t now) {
    return claimed >= 0 && claimed < 7 && now >= lastClaim + SCGlobal::kOneDay;
}

PopupDailyAttendance* PopupDailyAttendance::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopupDailyAttendance", parent, 60);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopupDailyAttendance>();
    scene.setService<PopupDailyAttendance>(self);
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    uibuild::Sprite(scene, "Sprite_BG", o, "panel_frame", {0, -20}, 660, 820, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 380}, 500, 88, 2);
    self->Label_Title_Daily_Attendance = uibuild::Label(scene, "Label_Title_Daily_Attendance", o, "", {0, 382}, 36, 3, 480);
    uibuild::Stroke(self->Label_Title_Daily_Attendance.get());
    uibuild::Sprite(scene, "Sprite_Bubble", o, "bubble", {0, 290}, 520, 64, 2);
    self->Label_Speech_Bubble = uibuild::Label(scene, "Label_Speech_Bubble", o, "", {0, 290}, 26, 3, 500);
    self->Label_Speech_Bubble->color = qx::Color::Bytes(36, 58, 104);  // ink on the white bubble
    for (int d = 1; d <= 7; ++d) {
        Attendance_Reward* cell = Attendance_Reward::Build(scene, o, d);
        const int i = d - 1;
        const float x = i < 4 ? -234.0f + 156.0f * static_cast<float>(i) : -234.0f + 156.0f * static_cast<float>(i - 4);
        cell->object()->setLocalPosition({d == 7 ? 156.0f : x, i < 4 ? 125.0f : -125.0f});
        self->attendance_Rewards[static_cast<size_t>(i)] = cell;
    }
    lobby::MakeButton(scene, "Button_Exit", o, "btn_close", {300, 370}, 70, 70, 4, [] {
        if (PopupDailyAttendance* p = PopupDailyAttendance::Ins()) p->Exit();
    });
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

void PopupDailyAttendance::OnEnable() {
    lobby::Sound("Game_Playing/sound_missile_ready");
    lobby::Sound("Elevator/2_gear_start_ELEVATOR Startup 01 (mono)", 0.5f, 2.0f);
    lobby::SetText(Label_Title_Daily_Attendance, TD::Ins()->DAILY_ATTENDANCE_CHECK);
    lobby::SetText(Label_Speech_Bubble, TD::Ins()->FIGHTING);
}

void PopupDailyAttendance::RebuildWhenClockAnswers() {
    if (waitingForClock_ || HXServerAction::TIME_SERVER_STATUS() != -1) return;
    // Init stops the popup's own routines, so the wait runs on the profile, which stands for
    // the whole app run.
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    waitingForClock_ = true;
    if (!p->StartRoutine(WaitForClock())) waitingForClock_ = false;
}

qx::Routine PopupDailyAttendance::WaitForClock() {
    qx::Ref<PopupDailyAttendance> self(this);
    co_await qx::WaitUntil([] { return HXServerAction::TIME_SERVER_STATUS() != -1; });
    PopupDailyAttendance* popup = self.get();
    if (!popup) co_return;
    popup->waitingForClock_ = false;
    // Disconnected, the cells stay and every claim answers with the network toast.
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED && popup->object()->activeInHierarchy())
        popup->Init();
}

void PopupDailyAttendance::Show_Daily_Attendance_Check() {
    if (lobby::RefuseDisconnected()) return;
    if (PopupDailyAttendance* p = Ins()) p->Show();
}

void PopupDailyAttendance::Show() {
    // The check-in takes its turn in the box line like the other popups: behind a box or a
    // popup that stands it waits, and while it stands a box that comes waits behind it.
    qx::Ref<PopupDailyAttendance> self(this);
    UI_PopUp::Join(object(), [self] {
        if (PopupDailyAttendance* p = self.get()) {
            p->object()->SetActive(true);
            p->Init();
        }
    });
}

void PopupDailyAttendance::Init() {
    auto& lists = DB_ItemRewards::GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST();
    StopAllRoutines();  // set-ups of an earlier Init still waiting to stamp their day
    for (size_t i = 0; i < attendance_Rewards.size(); ++i)
        if (Attendance_Reward* cell = attendance_Rewards[i].get()) {
            // A countdown of an earlier set-up stops before the cell is set up again.
            cell->StopAllRoutines();
            StartRoutine(cell->Init(static_cast<int>(i) + 1, lists[i]));
        }
    RebuildWhenClockAnswers();
}

void PopupDailyAttendance::Exit() { object()->SetActive(false); }
