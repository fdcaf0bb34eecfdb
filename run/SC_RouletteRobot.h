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

    qx::ObjRef ColliderTrigger;
    bool isAvailable = false;
    qx::ObjRef ObjColliderTriiger_Robot;
    qx::ObjRef Trs_Label_QuestionMark;
    bool isLeft = false;
    DB_Roulette::RouletteType selectRouletteType = DB_Roulette::RouletteType::STARTING;

    void GenerateRobot(DB_Roulette::RouletteType type);
    void OpenPopUp_Rouletee();
    void GoOutRobot();

    void Awake() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

private:
    float side() const { return isLeft ? -1.0f : 1.0f; }
};
