// The seven-day attendance popup: seven day cells; a claim grants the next day's list, moves
// the progress on by one day, restarts the one-day wait and forces a cloud save.
#pragma once

#include <array>

#include "engine/scene.h"
#include "engine/ui/label.h"

class Attendance_Reward;

class PopupDailyAttendance : public qx::Behaviour {
public:
    static PopupDailyAttendance* Ins();
    static PopupDailyAttendance* Build(qx::Scene& scene, qx::Object* parent);
    // Whether a claim of the next day is allowed now: fewer than seven claimed and a whole day
    // (server clock) since the last one.
    static bool ClaimOpen(int claimed, int64_t lastClaim, int64_t now);

    qx::Ref<qx::UILabel> Label_Title_Daily_Attendance, Label_Speech_Bubble;
    std::array<qx::Ref<Attendance_Reward>, 7> attendance_Rewards;

    void Show();
    void Init();
    void Exit();
    void OnEnable() override;
};
