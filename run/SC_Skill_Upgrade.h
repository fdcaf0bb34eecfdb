// One card of the skill choice: an icon column that spins like a slot reel through decoy icons
// and stops on the offered skill, the skill's name and description, and the touch that learns
// it.
#pragma once

#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "run/DirectorBound.h"
#include "tables/DB_Skill.h"

namespace qx {
class UIHitArea;
class UILabel;
class UISprite;
}  // namespace qx

class SC_Skill_Upgrade : public qx::Behaviour, public DirectorBound {
public:
    static constexpr const char* kIconAtlas = "Atlas/Atlas_UI_02";
    static constexpr int kIconSize = 100;
    static constexpr float kIconStep = 200.0f;  // the column's spacing

    // The card's skills (index 0 the offered skill, the rest the reel's decoys), its name and
    // how many names its reel has shown.
    const std::vector<DB_Skill::SKILL_CHECK>& SkillCheck() const { return skillCheck_; }
    const qx::UILabel* SkillNameLabel() const { return Label_SkillName_.get(); }
    int SkillCount() const { return skillCount_; }

    // The card's touch (its collider): off while the reel turns.
    qx::Ref<qx::UIHitArea> hitArea;
    void SetTouchable(bool on);
    bool touchable() const;

    void Init(DB_Skill::SKILL_CHECK skill, DB_Skill::GetSkillType getSkillType, int SelectSkillMaxCount);
    void InGameSkillUpagrade(DB_Skill::GetSkillType getSkillType);

    // Builds a card under a parent: frame, icon holder and column, name, info panel and touch.
    static SC_Skill_Upgrade* Build(qx::Scene& scene, qx::Object* parent, const std::string& name);

private:
    DB_Skill::GetSkillType GetSkillType_ = DB_Skill::GetSkillType::NONE;
    // Index 0 the offered skill, the rest the reel's decoys.
    std::vector<DB_Skill::SKILL_CHECK> skillCheck_;
    std::vector<qx::ObjRef> Obj_SkillIcon_;
    qx::ObjRef Grid_SkillIcon_;
    std::vector<qx::Ref<qx::UISprite>> Sprite_SkillIcon_;
    qx::Ref<qx::UILabel> Label_SkillName_;
    qx::ObjRef Trs_Skill_Icon_;
    qx::ObjRef Trs_Button_Skill_Info_;
    qx::Ref<qx::UILabel> Label_Skill_Info_;
    int skillCount_ = 0;

    qx::Routine SetSkillName(int count);
    void StopTweens();
};
