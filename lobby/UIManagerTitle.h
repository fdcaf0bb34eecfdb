// The title screen: the first screen of the game and its only road into the lobby. A tap on
// its touch area (or its own count: 0.1 s on a device's first start, 30 s after) starts the
// login; the login's hand-back starts the profile's load, and once the profile is loaded the
// title shows the lobby, opens the first screen (the continue offer, the chapter map, or for a
// new player the first tutorial stage) and takes itself down.
#pragma once

#include <string>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

class UIManagerTitle : public qx::Behaviour {
public:
    static UIManagerTitle* Ins();
    static constexpr const char* kStartCountKey = "START_COUNT_IN_DEVICE";

    bool isLoginStart = false;
    float fDelayWaitLoginStart_Limit = 5.0f;
    float fDelayWaitLoginStart = 0.0f;
    int iStartCntInDevice = 0;
    qx::ObjRef Obj_Skeleton_Character;
    qx::Ref<qx::UILabel> Label_Button_Touch_To_Start;

    // Builds the title under the scene's UI root.
    // A non-empty notice (what the store says about the saved data) hangs from the top edge.
    static UIManagerTitle* Build(qx::Scene& scene, const std::string& notice = "");

    void PressLoginStartGame();
    // The login's hand-back (CALLER 1: a known device; 2: the start check has ended).
    void StartGame(int CALLER);
    qx::Routine StartGameDo();
    // The login kind the stored state asks for: 2 for a device that signed in before, else 1.
    static int LoginKind();

    // How many login starts and hand-overs happened (a second of either is a fault).
    int loginStarts() const { return loginStarts_; }
    bool handedOver() const { return handedOver_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

private:
    int loginStarts_ = 0;
    bool waiting_ = false;
    bool handedOver_ = false;
    float time_ = 0.0f;
};
