#include "stage/SC_Field_001.h"

#include "stage/PrefabReaders.h"

namespace {

qx::TweenAlpha* LightOf(qx::Object* root, const std::string& name) {
    qx::Object* o = root->FindChild(name);
    return o ? o->GetComponent<qx::TweenAlpha>() : nullptr;
}

// Back to its first frame, playing forward (a ping-pong glow may have been on its way back).
void Restart(qx::TweenAlpha* t) {
    if (!t) return;
    t->PlayForward();
    t->ResetToBeginning();
}

}  // namespace

void SC_Field_001::Start() {
    if (!tweenAnim_Capsule_Light_01_) tweenAnim_Capsule_Light_01_ = LightOf(object(), light01Name);
    if (!tweenAnim_Capsule_Light_02_) tweenAnim_Capsule_Light_02_ = LightOf(object(), light02Name);
    Restart(tweenAnim_Capsule_Light_01_.get());
    StartRoutine(SecondLight());
}

qx::Routine SC_Field_001::SecondLight() {
    co_await qx::WaitSeconds(kSecondLightDelay);
    Restart(tweenAnim_Capsule_Light_02_.get());
}

namespace {

const prefabs::ComponentRegistration kReader("SC_Field_001", [](qx::Object* o, const prefabs::Json& f) {
    auto* lights = prefabs::GetOrAdd<SC_Field_001>(o);
    prefabs::Text(f, "light01", lights->light01Name);
    prefabs::Text(f, "light02", lights->light02Name);
});

// A glow on a background decoration: alpha from `from` to `to` over `duration`, back and forth
// ("pingpong"), round again ("loop") or once. It waits switched off until its owner restarts it.
const prefabs::ComponentRegistration kGlowReader("TweenAlpha", [](qx::Object* o, const prefabs::Json& f) {
    auto* t = prefabs::GetOrAdd<qx::TweenAlpha>(o);
    prefabs::Num(f, "from", t->from);
    prefabs::Num(f, "to", t->to);
    prefabs::Num(f, "duration", t->duration);
    std::string style;
    prefabs::Text(f, "style", style);
    if (style == "pingpong") t->style = qx::TweenComponent::Style::PingPong;
    else if (style == "loop") t->style = qx::TweenComponent::Style::Loop;
    t->ease = qx::Ease::InOutSine;
    t->setEnabled(false);
});

// A background that names capsule lights carries both, each with its glow.
const prefabs::CheckRegistration kCheck([](const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    for (SC_Field_001* f : root->GetComponentsInChildren<SC_Field_001>(true))
        for (const std::string* name : {&f->light01Name, &f->light02Name})
            if (!LightOf(f->object(), *name))
                problems.push_back(path + " / " + f->object()->name() + ": no capsule light " + *name + " with a TweenAlpha");
});

}  // namespace
