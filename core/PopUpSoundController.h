// The sound settings popup: sliders for effects, music and master volume, each with a mute
// button that remembers the volume it muted. Every value lives in the player profile, which
// stores it and applies it to the sound and music services.
#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"

class PopUpSoundController : public qx::Behaviour {
public:
    // The popup, hidden, under the UI root: a titled frame with a close button, and per row a
    // caption, a slider with its knob and a mute button (a note, crossed out while muted).
    static PopUpSoundController* Build(qx::Scene& scene, qx::Object* root);

    qx::Ref<qx::UILabel> Label_Title;
    qx::Ref<qx::UILabel> Label_EffectSound, Label_BGM, Label_MasterVolume;
    qx::Ref<qx::UISlider> Slider_EffectSound, Slider_BGM, Slider_MasterVolume;
    qx::ObjRef Obj_Mute_EffectSound, Obj_Mute_BGM, Obj_Mute_MasterVolume;

    void Show();
    void PressEffectSound();
    void PressBGM();
    void PressMasterVolume();
    void Slider_EffectSound_Setting();
    void Slider_BGM_Setting();
    void Slider_MasterVolume_Setting();
    void Exit();

    // Binds each slider's change event to its handler (once).
    void BindSliders();
    void Awake() override { BindSliders(); }

private:
    bool bound_ = false;
};
