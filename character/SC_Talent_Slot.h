// One talent of the talent panel: its icon, level or lock, the roulette highlight and the
// information bubble with the talent's bonus.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class SC_Talent_Slot : public qx::Behaviour {
public:
    int talentLevel() const { return talentLevel_; }
    const qx::ObjRef& Obj_Talent_Lock() const { return Obj_Talent_Lock_; }
    const qx::ObjRef& Obj_Select() const { return Obj_Select_; }
    const qx::Ref<qx::UILabel>& Label_User_Main_Talent_Level() const { return Label_User_Main_Talent_Level_; }
    const qx::Ref<qx::UILabel>& Label_User_Main_Talent_Name() const { return Label_User_Main_Talent_Name_; }
    const qx::Ref<qx::UILabel>& Label_Selected_Talent_Infomation() const { return Label_Selected_Talent_Infomation_; }

    static SC_Talent_Slot* Build(qx::Scene& scene, qx::Object* parent, int type, qx::Vec2 pos);
    void Init(int type, int level, bool max);
    void LC();
    void Select();
    void UnSelect();
    void Press_Select_Talent();
    bool bubbleOpen() const { return bubbleOpen_; }
    void RewindBubble();
    // The bonus text after the talent's information ("" for Supply).
    static std::string BonusText(int type, int level);

    void OnEnable() override { UnSelect(); }
    void OnDisable() override { RewindBubble(); }
    // The back key folds an open bubble away.

private:
    bool bubbleOpen_ = false;
private:
    int talentType_ = 0;
    int talentLevel_ = 0;
    bool isMax_ = false;
    int postionHeightIndex_ = 0;
    qx::ObjRef Obj_Talent_Lock_;
    qx::ObjRef Obj_Level_;
    qx::ObjRef Obj_Select_;
    qx::ObjRef Obj_Bubble_;
    qx::Ref<qx::UISprite> Sprite_User_Main_Talent_Icon_;
    qx::Ref<qx::UILabel> Label_User_Main_Talent_Level_;
    qx::Ref<qx::UILabel> Label_User_Main_Talent_Name_;
    qx::Ref<qx::UILabel> Label_Selected_Talent_Name_;
    qx::Ref<qx::UILabel> Label_Selected_Talent_Infomation_;
    const std::array<qx::Vec2, 3> talentInfoPos_{qx::Vec2{130, -80}, qx::Vec2{0, -80}, qx::Vec2{-130, -80}};
};
