// One day cell of the seven-day attendance: its rewards and, by the player's progress, the
// claimed stamp, the claim control or the countdown to when the next claim opens.
#pragma once

#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tables/DB_ItemRewards.h"

class Attendance_Reward : public qx::Behaviour {
public:
    static Attendance_Reward* Build(qx::Scene& scene, qx::Object* parent, int day);

    const char* attendanceRewardGet = "ui_attendance_bg_on";
    const char* attendanceRewardGeted = "ui_attendance_bg_off";
    qx::Ref<qx::UILabel> Label_Attendance_Reward_Day, Label_Attendance_Reward_Day_Number, Label_Attendance_Reward_Timer,
        Label_Get;
    qx::Ref<qx::UISprite> Sprite_Attendance_Reward_Day_BG;
    qx::ObjRef Obj_Attendance_Reward_Get, Obj_Attendance_Reward_Timer, Obj_Get;
    std::vector<qx::Ref<qx::UISprite>> Sprite_Attendance_Reward_Item_Icon;
    std::vector<qx::Ref<qx::UILabel>> Label_Attendance_Reard_Item_Value;
    std::vector<qx::ObjRef> Obj_RewardItem;
    int day = 0;
    RewardList attendanceReward;
    bool greyed = false;

    // The cell's set-up routine.
    qx::Routine Init(int day, RewardList list);
    void AttendanceRewardGet();
    void LeftItemInfomamtion();
    void RightItemInfomamtion();

private:
    qx::Routine Attendance_ReminingTimer();
    void Grey(bool on);
    std::vector<std::pair<qx::UIWidget*, qx::Color>> colours_;
};
