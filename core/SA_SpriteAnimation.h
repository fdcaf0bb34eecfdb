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

    qx::Ref<qx::UISprite> SpriteTarget;
    bool isFixPosDiff = false;
    float FIX_POS_DIFF_X = 0.0f;
    float FIX_POS_DIFF_Y = 0.0f;
    bool bLoop = true;
    bool bSameDelay = true;
    float fSameDelayTimeA = 0.03f;
    bool bFinish_ActiveFalse = true;
    bool bAfterDelay = false;
    float fSameAfterDelayTimeA = 0.03f;
    std::vector<SASpriteAnimationData> arSpriteAnimationData;
    int iSpriteOrderLimit = 0;
    int iSpriteOrder = -1;
    float fAnimationDelay = 0.0f;
    float fAnimationAfterDelay = 0.0f;
    AnimationTimeScaleType timeScaleType = AnimationTimeScaleType::Scale;

    void PlayFromBeginning(UNIT::SIDE SIDE);
    void PlayFromBeginning(UNIT::SIDE SIDE, qx::Vec2 TARGET_POS);
    void DoAction(UNIT::SIDE SIDE);

    void Start() override;
    void Update() override;

private:
    void prepare();
    void finish();
    float frameTime() const;
    void show(const std::string& name);
    bool prepared_ = false;
};

class SC_SpriteTiledAnimation : public qx::Behaviour {
public:
    enum class TiledAnimationType { Width = 0, Height = 1, Width_Height = 2 };

    TiledAnimationType animationType = TiledAnimationType::Width;
    qx::Ref<qx::UISprite> targetSprite;
    bool isLoop = false;
    float animationPlayTotalTime = 1.0f;
    qx::Vec2 spirteBasicSize;
    float animationPlayTime = 0.0f;
    bool isAnimationStart = false;
    qx::Vec2 targetScale;  // (0, 0): keep the sprite's scale

    // Prepares the sprite and starts one growth from zero; run again to restart.
    void Init();
    void Start() override { Init(); }
    void Update() override;

private:
    void apply(float r);
};

class SA_Animation_Play : public qx::Behaviour {
public:
    int iLenObjects = 0;
    std::vector<qx::ObjRef> m_objects;
    float fRandomPlayDelay = 0.0f;
    float fRandomPlayTime = 0.0f;
    float fRandomPlayMin = 0.0f;
    float fRandomPlayMax = 10.0f;
    // The plain uniform source of the intervals; tests may seed it.
    qx::Random random{static_cast<int32_t>(0x5A17)};

    void Start() override;
    void Update() override;
};

// A constant spin about the object's own axes on game time. The scene is flat: the z spin turns
// the object, and a spin about x or y shows as a flat sprite seen turning edge-on, its height
// (x) or width (y) squashed by the cosine of the angle turned and mirrored past a quarter turn.
// The squash is the object's local scale times those cosines, taken from the scale it had
// when the spin began (or was last set from outside). With both x and y spinning the small
// skew a true perspective would add is not drawn.
class SA_Rotation : public qx::Behaviour {
public:
    float speed_x = 0.0f, speed_y = 0.0f, speed_z = 0.0f;  // degrees per second
    void Update() override;

    // Degrees turned so far about x and y, in [0, 360).
    float angleX() const { return angleX_; }
    float angleY() const { return angleY_; }

private:
    float angleX_ = 0.0f, angleY_ = 0.0f;
    qx::Vec2 flatScale_{1.0f, 1.0f};  // the scale with no x or y turn
    qx::Vec2 written_{};              // the scale this spin last set
    bool squashing_ = false;
};

class SA_ActiveFalse : public qx::Behaviour {
public:
    void setActiveFalse() { object()->SetActive(false); }
};

// Carried by some authored objects; they do nothing.
class SA_Alpha : public qx::Behaviour {};
class SC_UISpriteAnimation : public qx::Behaviour {};
