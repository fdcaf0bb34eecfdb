// The small components screens and play templates are assembled from: show or hide at start,
// destroy after a delay, slide to a target, a gauge, a spotlight, a spin, a depth switch by
// position, an alpha-tween adjuster, an event list, and data-only id carriers. UI time goes
// on while play is paused. Also the safe-area confinement of the UI camera and the camera
// filter controller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/UNIT.h"
#include "core/Vec3f.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace qx {
class UISprite;
class UIWidget;
class UIRoot;
class UICamera;
class TweenAlpha;
}  // namespace qx

class UI_ActiveOffStart : public qx::Behaviour {
public:
    void Awake() override { object()->SetActive(false); }
    void Start() override { object()->SetActive(false); }
};

class UI_ActiveOnStart : public qx::Behaviour {
public:
    std::vector<qx::ObjRef> arObjects;
    void Start() override;
};

class UI_ActiveOnTheDevice : public qx::Behaviour {
public:
    qx::ObjRef obj;  // authored; this build does nothing with it
};

class UI_DepthChanger : public qx::Behaviour {
public:
    struct UIDepthChangerData {
        bool ifBig = false;  // switch at or right of the position (else at or left of it)
        float fChangeConditionPosX = 0.0f;
        int iChangeDepth = 0;
    };
    qx::Ref<qx::UIWidget> sprite;
    std::vector<UIDepthChangerData> DCD;
    int iOrderMax = 0;
    int iOrder = 0;

    void Start() override;
    void Update() override;
};

class UI_Destroy : public qx::Behaviour {
public:
    bool isDestroyStart = false;
    float fDelay = 0.0f;

    void DestroyDelay(float WAIT, bool RESTART);
    void DestroyDelay_Sec_1() { DestroyDelay(1.0f, false); }
    void DestroyDelay_Sec_2() { DestroyDelay(2.0f, false); }
    void DestroyDelay_Sec_3() { DestroyDelay(3.0f, false); }
    void DestroyDelay_Sec_4() { DestroyDelay(4.0f, false); }
    void DestroyDelay_Sec_5() { DestroyDelay(5.0f, false); }
    void DestroyImmediate();
    void Update() override;
};

class UI_DoSomething : public qx::Behaviour {
public:
    std::vector<std::function<void()>> eventDele;
    void DoSomething();
};

class UI_Gauge : public qx::Behaviour {
public:
    bool isAlertColor = false;
    qx::ObjRef spriteTransform;
    qx::Ref<qx::UISprite> Sprite_Gauge_BG;
    qx::Ref<qx::UISprite> Sprite_Gauge_Bar;
    int iGuageRate_Base = 100;
    float fGaugeRate = 1.0f;
    int WIDTH = 0;
    bool isShowRest = true;

    void Start() override;
    void SetGaugeRate(float RATE);
};

class UI_Move_To_Target : public qx::Behaviour {
public:
    bool isWhenOut_ActiveFalse = false;
    UNIT::WHERE where = UNIT::WHERE::NEUTRAL;
    bool isMove = false;
    UNIT::DIRECTION direction = UNIT::DIRECTION::NEUTRAL;
    Vec3f TARGET_POS{1.0f, 1.0f, 1.0f};
    Vec3f imsiPos{};
    float ERROR_RANGE = 10.0f;
    float SPD = 0.15f;

    void Move_To_Target(Vec3f TARGET) { Move_To_Target(TARGET, UNIT::WHERE::NEUTRAL); }
    void Move_To_Target(Vec3f TARGET, UNIT::WHERE _where);
    void setWhenOut_ActiveFalse(bool B) { isWhenOut_ActiveFalse = B; }

    void Awake() override;
    void Update() override;

private:
    void place(Vec3f p);
    Vec3f current() const;
};

class UI_Rotate : public qx::Behaviour {
public:
    float rotateX = 0.0f, addXSpd = 0.0f, rotateY = 0.0f, addYSpd = 0.0f, rotateZ = 0.0f, addZSpd = 0.0f;
    // The 2D scene turns about z only; the x and y turns are kept for the authored data.
    void Update() override;
};

class UI_SpotLight : public qx::Behaviour {
public:
    float baseScale = 40.0f;
    float delay = 0.0f;
    float delayMax = 3.0f;

    void showSpotLight(float duration, float posX, float posY) { showSpotLight(duration, posX, posY, 1.0f); }
    void showSpotLight(float duration, float posX, float posY, float SCALE);
    void Update() override;
};

class UI_TweenAlphaChange : public qx::Behaviour {
public:
    qx::Ref<qx::TweenAlpha> tweenAlpha;
    float fDuration = 1.0f;
    void Start() override;
    void ChangeTween();
};

// Data carried by authored objects.
class UI_ID : public qx::Behaviour {
public:
    int iID = 0;
    float fID = 0.0f;
};
class DataValue : public qx::Behaviour {
public:
    int iChapter_No = 1;
    int iStage_No = 17;
};
class Indexer : public qx::Behaviour {
public:
    int indexer = 0;
};
// An authoring annotation: a float pair edited as a range between two limits.
struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float min, float max) : minLimit(min), maxLimit(max) {}
    float minLimit;
    float maxLimit;
};

// Keeps the whole UI inside the device's safe area (notches, rounded corners).
class UISafeAreaOffsetController : public qx::Behaviour {
public:
    qx::Ref<qx::UIRoot> m_cUIRoot;
    qx::Ref<qx::UICamera> uiCamera;
    std::vector<qx::ObjRef> m_listOffsetList_Top;
    std::vector<qx::ObjRef> m_listOffsetList_Bottom;

    void Awake() override { Initialize(); }
    void Initialize();
    void ComputeSafeAreaOffest();
    void SetSafeAreaOffset_Top(float _fOffset);
    void SetSafeAreaOffset_Bottom(float _fOffset);
};

class HXCameraController : public qx::Behaviour {
public:
    // Found in the scene on first use; never created.
    static HXCameraController* Ins();

    qx::ObjRef OBJ_NEW_GIFT;
    qx::ObjRef mapCameraFilter;  // authored, not read
    int iBeforePlaceNo = -1;     // not read

    void ShowGameStart_CameraFilter_TV_Vcr(float DESTROY_DELAY);
    qx::Routine DestroyCameraFilter(qx::ObjRef CAMERA_FILTER, float DESTORY_DELAY) {
        return DestroyCameraFilter(CAMERA_FILTER, DESTORY_DELAY, nullptr);
    }
    qx::Routine DestroyCameraFilter(qx::ObjRef CAMERA_FILTER, float DESTROY_DELAY, UNIT::DELE_ACTION METHOD);
    void ShowCameraFilter_GiftBoxOpening() {}
    void ShowCameraFilter_NewGift();
    void DestroyCameraFilter_NewGift();
    void InitMapCameraFilter(int /*PLACE_NO*/, bool /*isForce*/) {}
};
