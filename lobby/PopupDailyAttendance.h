// The seven-day attendance popup: seven day cells; a claim grants the next day's list, moves
// the progress on by one day, restarts the one-day wait and forces a cloud save.
#pragma once

#include <array>

#include "engine/routine.h"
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

    // The cells' claims and countdowns are measured on the server's clock. While a
    // server-time check is under way (status -1) "now" is still the device's own clock, which
    // the player can set: the popup may stand (the status counts as not disconnected), but no
    // claim goes through until the answer, and a connected answer rebuilds the cells from the
    // server's now (a claim the device's clock showed open may turn back into a countdown).
    // Whether the popup waits for that answer now.
    bool waitingForClock() const { return waitingForClock_; }
    // Starts that wait while a check is under way (nothing otherwise, or when one waits).
    void RebuildWhenClockAnswers();

    // Opens the popup in its turn of the box line (UI_PopUp::Join): at once when nothing stands
    // or waits, else when the boxes and popups before it are closed; while it stands, a box
    // that comes waits behind it.
    void Show();
    // The game's own openings (the profile's load when a claim is due, the chapter map's
    // tutorial guidance) and the left column's button: the popup of the scene, refused while
    // the server clock is disconnected.
    static void Show_Daily_Attendance_Check();
    void Init();
    void Exit();
    void OnEnable() override;

private:
    qx::Routine WaitForClock();
    bool waitingForClock_ = false;
};
