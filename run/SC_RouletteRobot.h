// The roulette robot: a figure that flies onto the field on the half away from the hero, waits
// for the hero to walk into it, then steps aside and opens its wheel. The run director sends it
// in (start room, after some clears) and re-arms a standing robot as the ad robot; the wheel's
// exit sends it off. It lives under the play panel, built hidden on first use.
#pragma once

#include "engine/scene.h"
#include "run/DirectorBound.h"
#include "tables/DB_Roulette.h"

class SC_RouletteRobot : public qx::Behaviour, public DirectorBound {
public:
    // The robot of the play screen, built under the play panel on first use; null without one.
    static SC_RouletteRobot* Ins();
    static SC_RouletteRobot* Build(qx::Object* panel);

    // The robot stands on the field to be touched, on the hero's side (left or right), with the
    // wheel of a kind.
    bool IsAvailable() const { return isAvailable_; }
    bool IsLeft() const { return isLeft_; }
    DB_Roulette::RouletteType SelectedType() const { return selectRouletteType_; }

    void GenerateRobot(DB_Roulette::RouletteType type);
    void OpenPopUp_Rouletee();
    void GoOutRobot();

    void Awake() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

private:
    qx::ObjRef ColliderTrigger_;
    bool isAvailable_ = false;
    qx::ObjRef ObjColliderTriiger_Robot_;
    qx::ObjRef Trs_Label_QuestionMark_;
    bool isLeft_ = false;
    DB_Roulette::RouletteType selectRouletteType_ = DB_Roulette::RouletteType::STARTING;

    float side() const { return isLeft_ ? -1.0f : 1.0f; }
};
