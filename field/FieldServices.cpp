/*
 * Plays a sound through the current scene's sound service, doing nothing when either is absent.
 */
#include "field/FieldServices.h"

#include "core/HXManagerSound.h"
#include "engine/scene.h"

namespace field {

void PlaySound(const std::string& id, float volume) {
    qx::Scene* s = qx::Scene::Current();
    if (!s) return;
    if (auto* m = s->service<HXManagerSound>()) m->PlaySound(id, 0.0f, volume);
}

}  // namespace field
