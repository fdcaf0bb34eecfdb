/*
 * These components each do one small job on their own object, most of them a little more in each
 * Update: count down, move a step, turn, or watch a position. Delays and spins use
 * GControl::deltaTime_UI(), while the slide to a target takes a fixed share of the way per frame.
 * A call such as DestroyDelay, Move_To_Target or showSpotLight only stores the goal, and Update
 * then carries it out. The safe-area part fits the UI camera to the screen and can shift listed
 * objects, and the camera filter part removes filter objects through a waiting routine.
 */
#include "core/UI_Behaviours.h"

#include <algorithm>

#include "core/GControl.h"
#include "base/OS_Support.h"
#include "core/UI_Controller.h"
#include "engine/platform/platform.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/events.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

// ---- show, hide, destroy, events ---------------------------------------------------------

void UI_ActiveOnStart::Start() {
    for (qx::ObjRef& o : arObjects_)
        if (o) o->SetActive(true);
}

// The number of switches is read once here, so Setup has to come before Start. With no switches
// the whole object goes off.
void UI_DepthChanger::Start() {
    iOrderMax_ = static_cast<int>(DCD_.size());
    if (iOrderMax_ == 0) object()->SetActive(false);
}

void UI_DepthChanger::Update() {
    if (iOrderMax_ <= 0 || DCD_.empty()) return;
    if (iOrder_ < 0 || iOrder_ >= static_cast<int>(DCD_.size())) iOrder_ = 0;
    // Only the switch whose turn it is gets tested, and the list starts over after the last. With
    // {true, 100, 5} and {false, -100, 2}, reaching x 100 sets depth 5, and depth 2 then waits
    // until x falls to -100. The turn moves on even when the widget is gone.
    const UIDepthChangerData& d = DCD_[static_cast<size_t>(iOrder_)];
    const float x = object()->localPosition().x;
    if ((d.ifBig && x >= d.fChangeConditionPosX) || (!d.ifBig && x <= d.fChangeConditionPosX)) {
        if (qx::UIWidget* w = sprite_.get()) w->depth = d.iChangeDepth;
        iOrder_ = (iOrder_ + 1) % iOrderMax_;
    }
}

void UI_Destroy::DestroyDelay(float WAIT, bool RESTART) {
    // A running countdown wins unless RESTART is set. Two seconds into a wait of 5, a call with 1
    // and false leaves 3 to go, while true makes it 1.
    if (isDestroyStart_ && !RESTART) return;
    isDestroyStart_ = true;
    fDelay_ = WAIT;
}

void UI_Destroy::DestroyImmediate() { scene().Destroy(object()); }

void UI_Destroy::Update() {
    if (!isDestroyStart_) return;
    fDelay_ -= GControl::deltaTime_UI();
    // A WAIT of zero or less destroys at the next Update. The flag drops first, so a further
    // Update does not ask again.
    if (fDelay_ <= 0.0f) {
        isDestroyStart_ = false;
        DestroyImmediate();
    }
}

void UI_DoSomething::DoSomething() {
    // A callback may add to the list; the ones present now run.
    const auto calls = eventDele;
    for (const auto& f : calls)
        if (f) f();
}

// ---- gauge ---------------------------------------------------------------------------------

void UI_Gauge::Start() {
    if (qx::UISprite* bar = Sprite_Gauge_Bar_.get()) iGuageRate_Base_ = bar->width();
}

void UI_Gauge::SetGaugeRate(float RATE) {
    // A rate outside 0 to 1 is cut to the nearer end, so the bar never flips or grows past its
    // full width.
    const float r = std::clamp(RATE, 0.0f, 1.0f);
    if (qx::Object* t = spriteTransform_.get()) t->setLocalScale({r, 1.0f});
    if (!isAlertColor_) return;
    qx::UISprite* bar = Sprite_Gauge_Bar_.get();
    if (!bar) return;
    // Below half the bar reddens: a rate of 0.4 gives green and blue 0.6, and 0 gives pure red.
    // From 0.5 up it is white, written only when green shows that the tint is still on.
    if (r < 0.5f) bar->color = {1.0f, 1.5f * r, 1.5f * r, 1.0f};
    else if (bar->color.g != 1.0f) bar->color = qx::Color::White();
}

// ---- move to target ------------------------------------------------------------------------

Vec3f UI_Move_To_Target::current() const {
    const qx::Vec2 p = object()->localPosition();
    return {p.x, p.y, object()->localZ()};
}

void UI_Move_To_Target::place(Vec3f p) {
    object()->setLocalPosition({p.x, p.y});
    object()->setLocalZ(p.z);
}

// Until a first move is asked for, the target reads as the place where the object stands.
void UI_Move_To_Target::Awake() { TARGET_POS_ = current(); }

void UI_Move_To_Target::Move_To_Target(Vec3f TARGET, UNIT::WHERE _where) {
    // Switching on comes before the target is stored: an Awake run by it would put the current
    // position into TARGET_POS_.
    if (!object()->activeSelf()) object()->SetActive(true);
    where_ = _where;
    // A move cut short jumps to its old target first, so the new one starts from there and not
    // from halfway.
    if (isMove_) place(TARGET_POS_);
    TARGET_POS_ = TARGET;
    isMove_ = true;
    imsiPos_ = current();
    using D = UNIT::DIRECTION;
    // Any difference in x decides the direction, and y counts only when x is equal. From (0, 0) to
    // (100, 50) the move is RIGHT, and y changes only in the final placing. With x and y both
    // equal no move starts.
    if (TARGET.x < imsiPos_.x) direction_ = D::LEFT;
    else if (TARGET.x > imsiPos_.x) direction_ = D::RIGHT;
    else if (TARGET.y > imsiPos_.y) direction_ = D::TOP;
    else if (TARGET.y < imsiPos_.y) direction_ = D::BOTTOM;
    else isMove_ = false;
}

void UI_Move_To_Target::Update() {
    if (!isMove_) {
        // This is tested in every frame at rest, so the object goes off in the Update after its
        // arrival, not in the same one.
        if (isWhenOut_ActiveFalse_ && where_ == UNIT::WHERE::OUT) object()->SetActive(false);
        return;
    }
    using D = UNIT::DIRECTION;
    const Vec3f p = current();
    // Each direction tests its own side only, so a step past the target also counts as arrived.
    // Moving RIGHT to x 200 with a range of 10, it is far while x is below 190.
    bool far = false;
    switch (direction_) {
        case D::LEFT: far = p.x > TARGET_POS_.x + ERROR_RANGE_; break;
        case D::RIGHT: far = p.x < TARGET_POS_.x - ERROR_RANGE_; break;
        case D::TOP: far = p.y < TARGET_POS_.y - ERROR_RANGE_; break;
        case D::BOTTOM: far = p.y > TARGET_POS_.y + ERROR_RANGE_; break;
        case D::NEUTRAL: far = false; break;
    }
    if (!far) {
        // The last stretch is a jump, because shares of the rest would never quite reach the
        // target. It also sets the other axis and z.
        place(TARGET_POS_);
        isMove_ = false;
        return;
    }
    // A share of the remaining distance each frame, on the move's axis only.
    if (direction_ == D::LEFT || direction_ == D::RIGHT) imsiPos_.x += SPD_ * (TARGET_POS_.x - imsiPos_.x);
    else imsiPos_.y += SPD_ * (TARGET_POS_.y - imsiPos_.y);
    // The path is kept in imsiPos_, so a position set from elsewhere during a move is overwritten.
    // From x 0 to 100 the steps give 15, then 27.75, and so on.
    place(imsiPos_);
}

// ---- spin, spotlight, tween ------------------------------------------------------------------

void UI_Rotate::Update() {
    const float dt = GControl::deltaTime_UI();
    rotateX_ = addXSpd_ * dt;
    rotateY_ = addYSpd_ * dt;
    rotateZ_ = addZSpd_ * dt;
    object()->setLocalRotation(object()->localRotation() + rotateZ_);
}

// A new call restarts the time even when the light is already on. A SCALE of 0.5 gives a scale of
// 20 from the base of 40.
void UI_SpotLight::showSpotLight(float duration, float posX, float posY, float SCALE) {
    delay_ = 0.0f;
    delayMax_ = duration;
    object()->SetActive(true);
    object()->setLocalScale({baseScale_ * SCALE, baseScale_ * SCALE});
    object()->setLocalPosition({posX, posY});
    object()->setLocalZ(0.0f);
}

void UI_SpotLight::Update() {
    delay_ += GControl::deltaTime_UI();
    // A light that is active without any call goes off by the same test, after the default 3
    // seconds.
    if (delay_ > delayMax_) object()->SetActive(false);
}

void UI_TweenAlphaChange::Start() {
    if (!tweenAlpha_) tweenAlpha_ = object()->GetComponent<qx::TweenAlpha>();
}

void UI_TweenAlphaChange::ChangeTween() {
    // Only the duration is written; the tween is not started or reset here.
    if (qx::TweenAlpha* t = tweenAlpha_.get()) t->duration = fDuration_;
}

// ---- safe area ----------------------------------------------------------------------------

void UISafeAreaOffsetController::Initialize() {
    if (!m_cUIRoot_) m_cUIRoot_ = object()->GetComponentInParent<qx::UIRoot>();
    // Both lists are emptied, and Awake comes through here, so objects have to be added after
    // set-up.
    m_listOffsetList_Top_ = {};
    m_listOffsetList_Bottom_ = {};
    if (!uiCamera_) {
        // The camera under the root is preferred, and the wider search of the scene is only for
        // when that finds none.
        qx::UIRoot* root = m_cUIRoot_.get();
        uiCamera_ = root ? root->object()->GetComponentInChildren<qx::UICamera>(true) : nullptr;
        if (!uiCamera_) uiCamera_ = scene().FindObjectOfType<qx::UICamera>(true);
    }
    qx::Screen* screen = qx::Platform::Of(scene()).screen.get();
    qx::UICamera* cam = uiCamera_.get();
    // A zero width or height would be a divisor below, so the camera's rectangle then stays as it
    // was.
    if (!screen || !cam || screen->Width() <= 0 || screen->Height() <= 0) return;
    const qx::ScreenRect safe = screen->SafeArea();
    const float w = static_cast<float>(screen->Width()), h = static_cast<float>(screen->Height());
    // The camera's rectangle is kept as fractions of the screen.
    cam->pixelRect[0] = safe.x / w;
    cam->pixelRect[1] = safe.y / h;
    cam->pixelRect[2] = safe.width / w;
    cam->pixelRect[3] = safe.height / h;
}

void UISafeAreaOffsetController::ComputeSafeAreaOffest() {
    qx::Screen* screen = qx::Platform::Of(scene()).screen.get();
    if (!screen) return;
    const qx::ScreenRect safe = screen->SafeArea();
    const float W = static_cast<float>(screen->Width()), H = static_cast<float>(screen->Height());
    OS_Support::LogPlain("Safe area : x " + std::to_string(safe.x) + " y " + std::to_string(safe.y) + " w " +
                         std::to_string(safe.width) + " h " + std::to_string(safe.height));
    OS_Support::LogPlain("Screen : " + std::to_string(screen->Width()) + " x " + std::to_string(screen->Height()));
    if (W > 0 && H > 0)
        OS_Support::LogPlain("Safe area rate : x " + std::to_string(safe.x / W) + " y " + std::to_string(safe.y / H) +
                             " w " + std::to_string(safe.width / W) + " h " + std::to_string(safe.height / H));
    qx::UIRoot* root = m_cUIRoot_.get();
    if (!root || H <= 0) return;
    const float M = static_cast<float>(root->manualHeight());
    OS_Support::LogPlain("UI root manual height : " + std::to_string(root->manualHeight()));
    // Screen pixels become units of the root's manual height. With H 2560, M 1280 and a safe area
    // from y 64 of height 2400, bottom is 32 and top is 32 + 1200 - 1280 = -48.
    const float bottom = safe.y / H * M;
    const float top = bottom + safe.height / H * M - M;
    OS_Support::LogPlain("Offset top : " + std::to_string(top) + " bottom : " + std::to_string(bottom));
    SetSafeAreaOffset_Top(top);
    SetSafeAreaOffset_Bottom(bottom);
}

// The offset replaces y and keeps x, so repeated calls do not add up.
void UISafeAreaOffsetController::SetSafeAreaOffset_Top(float _fOffset) {
    for (qx::ObjRef& o : m_listOffsetList_Top_)
        if (o) o->setLocalPosition({o->localPosition().x, _fOffset});
}

void UISafeAreaOffsetController::SetSafeAreaOffset_Bottom(float _fOffset) {
    for (qx::ObjRef& o : m_listOffsetList_Bottom_)
        if (o) o->setLocalPosition({o->localPosition().x, _fOffset});
}

// ---- camera filters ------------------------------------------------------------------------

HXCameraController* HXCameraController::Ins() { return qx::FindService<HXCameraController>(); }

// The touch block is 1.8 whatever delay is passed in.
void HXCameraController::ShowGameStart_CameraFilter_TV_Vcr(float /*DESTROY_DELAY*/) {
    if (UI_Controller* ui = UI_Controller::Ins()) ui->SetTouchBlock(1.8f);
}

qx::Routine HXCameraController::DestroyCameraFilter(qx::ObjRef CAMERA_FILTER, float DESTROY_DELAY,
                                                    UNIT::DELE_ACTION METHOD) {
    co_await qx::WaitSeconds(DESTROY_DELAY);
    // METHOD runs before the filter goes, so it can still use it, and it runs even if the filter
    // is already gone after the wait.
    if (METHOD) METHOD();
    if (qx::Object* o = CAMERA_FILTER.get()) scene().Destroy(o);
}

// This starts the countdown to the filter's removal. DestroyCameraFilter_NewGift can take the
// filter away earlier, which is why the routine looks at its reference again after waiting.
void HXCameraController::ShowCameraFilter_NewGift() { StartRoutine(DestroyCameraFilter(OBJ_NEW_GIFT_, 5.0f)); }

void HXCameraController::DestroyCameraFilter_NewGift() {
    if (qx::Object* o = OBJ_NEW_GIFT_.get()) scene().Destroy(o);
}
