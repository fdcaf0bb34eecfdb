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

    qx::ObjRef targetTrs;  // the sliding banner; rests off screen at (-1000, 380)
    qx::Ref<qx::UILabel> Label_Learn_Skill_Name, Label_Learn_Skill_Infomation;
    std::vector<DB_Skill::SKILL_CHECK> skillCheckList;
    bool isActive = false;

    // One learned skill; with _isActive (no pick owed any more) the banners start.
    void Init(DB_Skill::SKILL_CHECK _skillCheck, bool _isActive, float _delay);
    qx::Routine Show(float _delay);

    void OnDisable() override;
};
