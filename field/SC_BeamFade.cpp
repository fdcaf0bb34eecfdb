#include "field/SC_BeamFade.h"

#include <algorithm>

#include "field/SC_Bullet.h"
#include "stage/PrefabLoader.h"
#include "stage/PrefabReaders.h"

namespace {
const prefabs::ComponentRegistration kReader("SC_BeamFade", [](qx::Object* o, const prefabs::Json& f) {
    auto* fade = prefabs::GetOrAdd<SC_BeamFade>(o);
    float hold = fade->fHoldTime(), fadeTime = fade->fFadeTime();
    prefabs::Num(f, "fHoldTime", hold);
    prefabs::Num(f, "fFadeTime", fadeTime);
    fade->SetTimes(hold, fadeTime);
});
}  // namespace

void SC_BeamFade::Awake() { bullet_ = object()->GetComponent<SC_Bullet>(); }

void SC_BeamFade::Update() {
    if (!bullet_) return;
    // Armed: still looking for its cells (or launched anew while showing).
    if (bullet_->isDamagable()) {
        // A relaunch of a beam still on show skips the activation set-up: full strength again.
        if (shown_ > 0.0f)
            for (auto& ref : bullet_->Sprites())
                if (SC_Sprite* s = ref.get()) s->color.a = 1.0f;
        shown_ = 0.0f;
        return;
    }
    shown_ += scene().clock().deltaTime();
    const float k = fFadeTime_ > 0.0f ? std::clamp(1.0f - (shown_ - fHoldTime_) / fFadeTime_, 0.0f, 1.0f)
                                     : (shown_ < fHoldTime_ ? 1.0f : 0.0f);
    for (auto& ref : bullet_->Sprites())
        if (SC_Sprite* s = ref.get()) s->color.a = k;
    if (shown_ >= fHoldTime_ + fFadeTime_) bullet_->OnComplete();
}
