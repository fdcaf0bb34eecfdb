// The learned-skill banner: after the picks of a level-up series it slides across the play
// screen showing each newly learned skill's name and description in turn, on play time.
#pragma once

#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "tables/DB_Skill.h"

class PopUpPlayingLearnSkill : public qx::Behaviour {
public:
    static constexpr float kRestY = 380.0f;
    static constexpr float kOffX = 1000.0f;

    static PopUpPlayingLearnSkill* Build(qx::Scene& scene, qx::Object* parent);

    // The sliding banner (rests off screen at (-1000, 380)) and its two labels.
    qx::Object* Banner() const { return targetTrs_.get(); }
    qx::UILabel* NameLabel() const { return Label_Learn_Skill_Name_.get(); }
    qx::UILabel* InfoLabel() const { return Label_Learn_Skill_Infomation_.get(); }
    // The learned skills waiting for their banner, and whether the banners run.
    const std::vector<DB_Skill::SKILL_CHECK>& Waiting() const { return skillCheckList_; }
    bool IsActive() const { return isActive_; }

    // One learned skill; with _isActive (no pick owed any more) the banners start.
    void Init(DB_Skill::SKILL_CHECK _skillCheck, bool _isActive, float _delay);
    qx::Routine Show(float _delay);

    void OnDisable() override;

private:
    qx::ObjRef targetTrs_;  // the sliding banner; rests off screen at (-1000, 380)
    qx::Ref<qx::UILabel> Label_Learn_Skill_Name_, Label_Learn_Skill_Infomation_;
    std::vector<DB_Skill::SKILL_CHECK> skillCheckList_;
    bool isActive_ = false;
};
