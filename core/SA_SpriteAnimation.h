// Small frame and sprite animations that need no tween: a sprite flipping through named
// frames, a tiled sprite growing to its natural size, objects shown at random intervals, a
// constant spin, and the marker components authored objects may carry.
#pragma once

#include <string>
#include <vector>

#include "core/UNIT.h"
#include "engine/random/random.h"
#include "engine/scene.h"
#include "engine/ui/sprite.h"

class SA_SpriteAnimation : public qx::Behaviour {
public:
    struct SASpriteAnimationData {
        std::string strSpriteName;
        float fSpriteAnimationDelay = 0.0f;  // wait before this frame (per-frame form only)
    };
    enum class AnimationTimeScaleType { Scale = 0, UnScale = 1 };

    void PlayFromBeginning(UNIT::SIDE SIDE);
    void PlayFromBeginning(UNIT::SIDE SIDE, qx::Vec2 TARGET_POS);
    void DoAction(UNIT::SIDE SIDE);

    void Start() override;
    void Update() override;

    // Set-up: the sprite it flips and its frames, one common wait apart (seconds).
    void SetFrames(qx::UISprite* target, std::vector<SASpriteAnimationData> frames, float frameDelay) {
        SpriteTarget_ = target;
        arSpriteAnimationData_ = std::move(frames);
        fSameDelayTimeA_ = frameDelay;
    }
    void setFrameDelay(float seconds) { fSameDelayTimeA_ = seconds; }
    void setLoop(bool loop) { bLoop_ = loop; }
    // Hides its object when a frame run that does not loop has ended.
    void setHideWhenDone(bool hide) { bFinish_ActiveFalse_ = hide; }
    // Placed this far beside the point it plays at, mirrored on the left side.
    void setOffset(qx::Vec2 offset) {
        isFixPosDiff_ = offset.x != 0.0f || offset.y != 0.0f;
        FIX_POS_DIFF_X_ = offset.x;
        FIX_POS_DIFF_Y_ = offset.y;
    }
    // A pause of one frame time per step after the last frame, before it ends.
    void setPauseAfter(float frameTime) {
        bAfterDelay_ = true;
        fSameAfterDelayTimeA_ = frameTime;
    }
    void setTimeScaleType(AnimationTimeScaleType type) { timeScaleType_ = type; }

    const qx::Ref<qx::UISprite>& SpriteTarget() const { return SpriteTarget_; }
    const std::vector<SASpriteAnimationData>& arSpriteAnimationData() const { return arSpriteAnimationData_; }
    int iSpriteOrder() const { return iSpriteOrder_; }

private:
    void prepare();
    void finish();
    float frameTime() const;
    void show(const std::string& name);
    bool prepared_ = false;
    qx::Ref<qx::UISprite> SpriteTarget_;
    bool isFixPosDiff_ = false;
    float FIX_POS_DIFF_X_ = 0.0f;
    float FIX_POS_DIFF_Y_ = 0.0f;
    bool bLoop_ = true;
    bool bSameDelay_ = true;
    float fSameDelayTimeA_ = 0.03f;
    bool bFinish_ActiveFalse_ = true;
    bool bAfterDelay_ = false;
    float fSameAfterDelayTimeA_ = 0.03f;
    std::vector<SASpriteAnimationData> arSpriteAnimationData_;
    int iSpriteOrderLimit_ = 0;
    int iSpriteOrder_ = -1;
    float fAnimationDelay_ = 0.0f;
    float fAnimationAfterDelay_ = 0.0f;
    AnimationTimeScaleType timeScaleType_ = AnimationTimeScaleType::Scale;
};

class SC_SpriteTiledAnimation : public qx::Behaviour {
public:
    enum class TiledAnimationType { Width = 0, Height = 1, Width_Height = 2 };

    // Prepares the sprite and starts one growth from zero; run again to restart.
    void Init();
    void Start() override { Init(); }
    void Update() override;

    // Set-up: the sprite it grows, the time of one growth and the scale it takes ((0, 0):
    // the sprite's own).
    void Setup(qx::UISprite* target, float seconds, qx::Vec2 scale) {
        targetSprite_ = target;
        animationPlayTotalTime_ = seconds;
        targetScale_ = scale;
    }
    void setPlayTime(float seconds) { animationPlayTotalTime_ = seconds; }

    const qx::Ref<qx::UISprite>& targetSprite() const { return targetSprite_; }
    const qx::Vec2& spirteBasicSize() const { return spirteBasicSize_; }
    bool isAnimationStart() const { return isAnimationStart_; }

private:
    void apply(float r);
    TiledAnimationType animationType_ = TiledAnimationType::Width;
    qx::Ref<qx::UISprite> targetSprite_;
    bool isLoop_ = false;
    float animationPlayTotalTime_ = 1.0f;
    qx::Vec2 spirteBasicSize_;
    float animationPlayTime_ = 0.0f;
    bool isAnimationStart_ = false;
    qx::Vec2 targetScale_;  // (0, 0): keep the sprite's scale
};

class SA_Animation_Play : public qx::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    int iLenObjects_ = 0;
    std::vector<qx::ObjRef> m_objects_;
    float fRandomPlayDelay_ = 0.0f;
    float fRandomPlayTime_ = 0.0f;
    float fRandomPlayMin_ = 0.0f;
    float fRandomPlayMax_ = 10.0f;
    // The plain uniform source of the intervals.
    qx::Random random_{static_cast<int32_t>(0x5A17)};
};

// A constant spin about the object's own axes on game time. The scene is flat: the z spin turns
// the object, and a spin about x or y shows as a flat sprite seen turning edge-on, its height
// (x) or width (y) squashed by the cosine of the angle turned and mirrored past a quarter turn.
// The squash is the object's local scale times those cosines, taken from the scale it had
// when the spin began (or was last set from outside). With both x and y spinning the small
// skew a true perspective would add is not drawn.
class SA_Rotation : public qx::Behaviour {
public:
    void setSpeed(float x, float y, float z) {
        speed_x_ = x;
        speed_y_ = y;
        speed_z_ = z;
    }
    void Update() override;

    // Degrees turned so far about x and y, in [0, 360).
    float angleX() const { return angleX_; }
    float angleY() const { return angleY_; }

private:
    float angleX_ = 0.0f, angleY_ = 0.0f;
    qx::Vec2 flatScale_{1.0f, 1.0f};  // the scale with no x or y turn
    qx::Vec2 written_{};              // the scale this spin last set
    bool squashing_ = false;
    float speed_x_ = 0.0f, speed_y_ = 0.0f, speed_z_ = 0.0f;  // degrees per second
};

class SA_ActiveFalse : public qx::Behaviour {
public:
    void setActiveFalse() { object()->SetActive(false); }
};

// Carried by some authored objects; they do nothing.
class SA_Alpha : public qx::Behaviour {};
class SC_UISpriteAnimation : public qx::Behaviour {};
