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

    const qx::Ref<qx::UILabel>& Label_Title() const { return Label_Title_; }
    const qx::Ref<qx::UILabel>& Label_EffectSound() const { return Label_EffectSound_; }
    const qx::Ref<qx::UILabel>& Label_BGM() const { return Label_BGM_; }
    const qx::Ref<qx::UILabel>& Label_MasterVolume() const { return Label_MasterVolume_; }
    const qx::Ref<qx::UISlider>& Slider_EffectSound() const { return Slider_EffectSound_; }
    const qx::Ref<qx::UISlider>& Slider_BGM() const { return Slider_BGM_; }
    const qx::Ref<qx::UISlider>& Slider_MasterVolume() const { return Slider_MasterVolume_; }
    const qx::ObjRef& Obj_Mute_EffectSound() const { return Obj_Mute_EffectSound_; }
    const qx::ObjRef& Obj_Mute_BGM() const { return Obj_Mute_BGM_; }
    const qx::ObjRef& Obj_Mute_MasterVolume() const { return Obj_Mute_MasterVolume_; }

private:
    bool bound_ = false;
    qx::Ref<qx::UILabel> Label_Title_;
    qx::Ref<qx::UILabel> Label_EffectSound_, Label_BGM_, Label_MasterVolume_;
    qx::Ref<qx::UISlider> Slider_EffectSound_, Slider_BGM_, Slider_MasterVolume_;
    qx::ObjRef Obj_Mute_EffectSound_, Obj_Mute_BGM_, Obj_Mute_MasterVolume_;
};
