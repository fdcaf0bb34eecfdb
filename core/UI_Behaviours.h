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
    void Start() override;

private:
    std::vector<qx::ObjRef> arObjects_;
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
    // The widget whose depth it switches and the switches, in the order they come.
    void Setup(qx::UIWidget* widget, std::vector<UIDepthChangerData> changes) {
        sprite_ = widget;
        DCD_ = std::move(changes);
    }

    void Start() override;
    void Update() override;

private:
    qx::Ref<qx::UIWidget> sprite_;
    std::vector<UIDepthChangerData> DCD_;
    int iOrderMax_ = 0;
    int iOrder_ = 0;
};

class UI_Destroy : public qx::Behaviour {
public:
    // Seconds of UI time left before it destroys its object.
    float fDelay() const { return fDelay_; }

    void DestroyDelay(float WAIT, bool RESTART);
    void DestroyDelay_Sec_1() { DestroyDelay(1.0f, false); }
    void DestroyDelay_Sec_2() { DestroyDelay(2.0f, false); }
    void DestroyDelay_Sec_3() { DestroyDelay(3.0f, false); }
    void DestroyDelay_Sec_4() { DestroyDelay(4.0f, false); }
    void DestroyDelay_Sec_5() { DestroyDelay(5.0f, false); }
    void DestroyImmediate();
    void Update() override;

private:
    bool isDestroyStart_ = false;
    float fDelay_ = 0.0f;
};

class UI_DoSomething : public qx::Behaviour {
public:
    std::vector<std::function<void()>> eventDele;
    void DoSomething();
};

class UI_Gauge : public qx::Behaviour {
public:
    // The bar's sprite and the object scaled to the rate (its transform).
    void SetBar(qx::Object* transform, qx::UISprite* bar) {
        spriteTransform_ = transform;
        Sprite_Gauge_Bar_ = bar;
    }
    // Tints the bar by the rate when on.
    void setAlertColor(bool on) { isAlertColor_ = on; }

    void Start() override;
    void SetGaugeRate(float RATE);

private:
    bool isAlertColor_ = false;
    qx::ObjRef spriteTransform_;
    qx::Ref<qx::UISprite> Sprite_Gauge_BG_;
    qx::Ref<qx::UISprite> Sprite_Gauge_Bar_;
    int iGuageRate_Base_ = 100;
    float fGaugeRate_ = 1.0f;
    int WIDTH_ = 0;
    bool isShowRest_ = true;
};

class UI_Move_To_Target : public qx::Behaviour {
public:
    void Move_To_Target(Vec3f TARGET) { Move_To_Target(TARGET, UNIT::WHERE::NEUTRAL); }
    void Move_To_Target(Vec3f TARGET, UNIT::WHERE _where);
    void setWhenOut_ActiveFalse(bool B) { isWhenOut_ActiveFalse_ = B; }

    // Where it is going, which way, and whether it is still on its way.
    const Vec3f& TARGET_POS() const { return TARGET_POS_; }
    UNIT::DIRECTION direction() const { return direction_; }
    bool isMove() const { return isMove_; }

    void Awake() override;
    void Update() override;

private:
    void place(Vec3f p);
    Vec3f current() const;

    bool isWhenOut_ActiveFalse_ = false;
    UNIT::WHERE where_ = UNIT::WHERE::NEUTRAL;
    bool isMove_ = false;
    UNIT::DIRECTION direction_ = UNIT::DIRECTION::NEUTRAL;
    Vec3f TARGET_POS_{1.0f, 1.0f, 1.0f};
    Vec3f imsiPos_{};
    float ERROR_RANGE_ = 10.0f;
    float SPD_ = 0.15f;
};

class UI_Rotate : public qx::Behaviour {
public:
    // The 2D scene turns about z only; the x and y turns are kept for the authored data.
    void Update() override;

private:
    float rotateX_ = 0.0f, addXSpd_ = 0.0f, rotateY_ = 0.0f, addYSpd_ = 0.0f, rotateZ_ = 0.0f, addZSpd_ = 0.0f;
};

class UI_SpotLight : public qx::Behaviour {
public:
    void showSpotLight(float duration, float posX, float posY) { showSpotLight(duration, posX, posY, 1.0f); }
    void showSpotLight(float duration, float posX, float posY, float SCALE);
    void Update() override;

private:
    float baseScale_ = 40.0f;
    float delay_ = 0.0f;
    float delayMax_ = 3.0f;
};

class UI_TweenAlphaChange : public qx::Behaviour {
public:
    void Start() override;
    void ChangeTween();

private:
    qx::Ref<qx::TweenAlpha> tweenAlpha_;
    float fDuration_ = 1.0f;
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
    void Awake() override { Initialize(); }
    void Initialize();
    void ComputeSafeAreaOffest();
    void SetSafeAreaOffset_Top(float _fOffset);
    void SetSafeAreaOffset_Bottom(float _fOffset);

    // The UI root and camera it confines (found at set-up).
    qx::UIRoot* uiRoot() const { return m_cUIRoot_.get(); }
    qx::UICamera* uiCamera() const { return uiCamera_.get(); }
    // Objects kept clear of the top or bottom edge by the safe area's offset.
    void AddTopOffsetObject(qx::Object* o) { m_listOffsetList_Top_.emplace_back(o); }
    void AddBottomOffsetObject(qx::Object* o) { m_listOffsetList_Bottom_.emplace_back(o); }

private:
    qx::Ref<qx::UIRoot> m_cUIRoot_;
    qx::Ref<qx::UICamera> uiCamera_;
    std::vector<qx::ObjRef> m_listOffsetList_Top_;
    std::vector<qx::ObjRef> m_listOffsetList_Bottom_;
};

class HXCameraController : public qx::Behaviour {
public:
    // Found in the scene on first use; never created.
    static HXCameraController* Ins();

    // The new-gift filter object it shows and removes.
    void setNewGiftFilter(qx::Object* filter) { OBJ_NEW_GIFT_ = filter; }

    void ShowGameStart_CameraFilter_TV_Vcr(float DESTROY_DELAY);
    qx::Routine DestroyCameraFilter(qx::ObjRef CAMERA_FILTER, float DESTORY_DELAY) {
        return DestroyCameraFilter(CAMERA_FILTER, DESTORY_DELAY, nullptr);
    }
    qx::Routine DestroyCameraFilter(qx::ObjRef CAMERA_FILTER, float DESTROY_DELAY, UNIT::DELE_ACTION METHOD);
    void ShowCameraFilter_GiftBoxOpening() {}
    void ShowCameraFilter_NewGift();
    void DestroyCameraFilter_NewGift();
    void InitMapCameraFilter(int /*PLACE_NO*/, bool /*isForce*/) {}

private:
    qx::ObjRef OBJ_NEW_GIFT_;
    qx::ObjRef mapCameraFilter_;  // authored, not read
    int iBeforePlaceNo_ = -1;     // not read
};
