// One day cell of the seven-day attendance: its rewards and, by the player's progress, the
// claimed stamp, the claim control or the countdown to when the next claim opens.
#pragma once

#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tables/DB_ItemRewards.h"

// Widgets are held as refs and handed out through const getters, so outside code can act on a
// widget but cannot make the cell's own ref point elsewhere. The timer label, the stored rewards
// and the colour list have no getter and stay inside the class.
class Attendance_Reward : public qx::Behaviour {
public:
    // Takes no rewards: the list comes in through Init, which is handed a day as well.
    static Attendance_Reward* Build(qx::Scene& scene, qx::Object* parent, int day);

        const char* attendanceRewardGet() const { return attendanceRewardGet_; }
        const char* attendanceRewardGeted() const { return attendanceRewardGeted_; }
    const qx::Ref<qx::UILabel>& Label_Attendance_Reward_Day() const { return Label_Attendance_Reward_Day_; }
    const qx::Ref<qx::UILabel>& Label_Attendance_Reward_Day_Number() const { return Label_Attendance_Reward_Day_Number_; }
    const qx::Ref<qx::UILabel>& Label_Get() const { return Label_Get_; }
    const qx::Ref<qx::UISprite>& Sprite_Attendance_Reward_Day_BG() const { return Sprite_Attendance_Reward_Day_BG_; }
    const qx::ObjRef& Obj_Attendance_Reward_Get() const { return Obj_Attendance_Reward_Get_; }
    const qx::ObjRef& Obj_Attendance_Reward_Timer() const { return Obj_Attendance_Reward_Timer_; }
    // This list and the two below are returned by reference, not copied: a caller that holds on to
    // one sees later changes, and must not keep iterators across anything that grows it.
    const std::vector<qx::Ref<qx::UISprite>>& Sprite_Attendance_Reward_Item_Icon() const { return Sprite_Attendance_Reward_Item_Icon_; }
    const std::vector<qx::Ref<qx::UILabel>>& Label_Attendance_Reard_Item_Value() const { return Label_Attendance_Reard_Item_Value_; }
    const std::vector<qx::ObjRef>& Obj_RewardItem() const { return Obj_RewardItem_; }
    int day() const { return day_; }
    bool greyed() const { return greyed_; }

    // The cell's set-up routine.
    qx::Routine Init(int day, RewardList list);
    void AttendanceRewardGet();
    void LeftItemInfomamtion();
    void RightItemInfomamtion();

    const qx::ObjRef& Obj_Get() const { return Obj_Get_; }
private:
    qx::Routine Attendance_ReminingTimer();
    void Grey(bool on);
    // The pointers are raw, unlike the refs below, so an entry may be used only while its widget
    // is alive.
    std::vector<std::pair<qx::UIWidget*, qx::Color>> colours_;
private:
    // Both names start out as string literals, whose storage lasts for the whole run, so a pointer
    // from their getters needs no freeing.
    const char* attendanceRewardGet_ = "ui_attendance_bg_on";
    const char* attendanceRewardGeted_ = "ui_attendance_bg_off";
    qx::Ref<qx::UILabel> Label_Attendance_Reward_Day_;
    qx::Ref<qx::UILabel> Label_Attendance_Reward_Day_Number_;
    qx::Ref<qx::UILabel> Label_Attendance_Reward_Timer_;
    qx::Ref<qx::UILabel> Label_Get_;
    qx::Ref<qx::UISprite> Sprite_Attendance_Reward_Day_BG_;
    qx::ObjRef Obj_Attendance_Reward_Get_;
    qx::ObjRef Obj_Attendance_Reward_Timer_;
    qx::ObjRef Obj_Get_;
    std::vector<qx::Ref<qx::UISprite>> Sprite_Attendance_Reward_Item_Icon_;
    std::vector<qx::Ref<qx::UILabel>> Label_Attendance_Reard_Item_Value_;
    std::vector<qx::ObjRef> Obj_RewardItem_;
    // Reads 0 through day() until a day is stored.
    int day_ = 0;
    RewardList attendanceReward_;
    bool greyed_ = false;
};
