// The daily package popup: the ad-free teaser while that status is not owned, a card for each
// daily package not taken today, and the countdown to the next server day, which rebuilds the
// popup when the day turns.
#pragma once

#include <cstdint>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class SC_DailyPakage : public qx::Behaviour {
public:
    static SC_DailyPakage* Ins();
    static SC_DailyPakage* Build(qx::Scene& scene, qx::Object* parent);

    qx::Ref<qx::UILabel> Label_DailyPakage, Label_Time_Remaning;
    qx::Ref<qx::UIGrid> dailyPakageGrid;
    int64_t nextDaySec = 0;
    bool isOneDay = false;

    void Show();
    void Init();
    void Exit();
    // The left column's package button: hidden when it stands, shown otherwise.
    void Toggle();
    // The cards shown now: the teaser first when there is one ("AD_FREE"), then the packages.
    std::vector<std::string> CardNames() const;
    void OnDisable() override { countdown_ = nullptr; }

private:
    qx::Routine DailyPack_RemingTime();
    qx::RoutineTask* countdown_ = nullptr;
};
