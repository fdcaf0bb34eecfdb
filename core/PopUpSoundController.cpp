#include "core/PopUpSoundController.h"

#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/HXManagerBGM.h"
#include "core/HXManagerSound.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileLinks.h"
#include "texts/TD.h"

namespace {

// One row of the popup: its stored volume, its remembered volume and its widgets.
struct Row {
    float (DB_PlayerGameData::*get)();
    void (DB_PlayerGameData::*set)(float);
    float (DB_PlayerGameData::*getBefore)();
    void (DB_PlayerGameData::*setBefore)(float);
};
constexpr Row kEffect{&DB_PlayerGameData::getUserGameSettingEffectSound, &DB_PlayerGameData::setUserGameSettingEffectSound,
                      &DB_PlayerGameData::getUserGameSettingBeforeEffectSound,
                      &DB_PlayerGameData::setUserGameSettingBeforeEffectSound};
constexpr Row kMusic{&DB_PlayerGameData::getUserGameSettingBGM, &DB_PlayerGameData::setUserGameSettingBGM,
                     &DB_PlayerGameData::getUserGameSettingBeforeBGM, &DB_PlayerGameData::setUserGameSettingBeforeBGM};
constexpr Row kMaster{&DB_PlayerGameData::getUserGameSettingMasterVolume,
                      &DB_PlayerGameData::setUserGameSettingMasterVolume,
                      &DB_PlayerGameData::getUserGameSettingBeforeMasterVolume,
                      &DB_PlayerGameData::setUserGameSettingBeforeMasterVolume};

void Mark(const qx::ObjRef& mark, float volume) {
    if (qx::Object* o = mark.get()) o->SetActive(volume <= 0.0f);
}

void SliderChanged(const Row& row, qx::UISlider* slider, const qx::ObjRef& mark) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p || !slider) return;
    (p->*row.set)(slider->value());
    Mark(mark, (p->*row.get)());
}

void Mute(const Row& row, qx::UISlider* slider) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    const float now = (p->*row.get)();
    if (now > 0.0f) {
        (p->*row.setBefore)(now);
        (p->*row.set)(0.0f);
    } else {
        (p->*row.set)((p->*row.getBefore)());
    }
    // The slider's change event writes the value again and updates the mute mark.
    if (slider) slider->setValue((p->*row.get)());
}

}  // namespace

PopUpSoundController* PopUpSoundController::Build(qx::Scene& scene, qx::Object* root) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, "PopUpSoundController", root, 80);
    qx::Object* o = panel->object();
    Sprite(scene, "Dim", o, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.55f})
        ->object()
        ->AddComponent<qx::UIHitArea>()
        ->fullScreen = true;
    Sprite(scene, "Frame", o, "panel_frame", {0, -20}, 620, 600, 1, qx::Color::Bytes(58, 66, 96));
    Sprite(scene, "Header", o, "panel_header", {0, 260}, 520, 90, 2);
    auto* popup = o->AddComponent<PopUpSoundController>();
    qx::UILabel* title = Label(scene, "Label_Title", o, "", {0, 262}, 40, 3);
    title->setOverflow(qx::TextOverflow::ShrinkContent);
    title->setSize(420, 70);
    title->effect = qx::LabelEffect::Outline;
    title->effectColor = qx::Color::Bytes(150, 70, 10);
    popup->Label_Title_ = title;
    struct RowRefs {
        qx::Ref<qx::UILabel>* label;
        qx::Ref<qx::UISlider>* slider;
        qx::ObjRef* mark;
        void (PopUpSoundController::*press)();
    } rows[] = {
        {&popup->Label_EffectSound_, &popup->Slider_EffectSound_, &popup->Obj_Mute_EffectSound_,
         &PopUpSoundController::PressEffectSound},
        {&popup->Label_BGM_, &popup->Slider_BGM_, &popup->Obj_Mute_BGM_, &PopUpSoundController::PressBGM},
        {&popup->Label_MasterVolume_, &popup->Slider_MasterVolume_, &popup->Obj_Mute_MasterVolume_,
         &PopUpSoundController::PressMasterVolume},
    };
    const char* names[] = {"EffectSound", "BGM", "MasterVolume"};
    for (int i = 0; i < 3; ++i) {
        const float y = 120.0f - 150.0f * static_cast<float>(i);
        qx::UILabel* caption = Label(scene, std::string("Label_") + names[i], o, "", {-40, y + 40}, 28, 3);
        caption->setOverflow(qx::TextOverflow::ShrinkContent);
        caption->setSize(380, 44);
        *rows[i].label = caption;
        qx::Object* sliderObject = Node(scene, std::string("Slider_") + names[i], o, {-40, y - 12});
        qx::UISprite* back = Sprite(scene, "Back", sliderObject, "bar_bg", {0, 0}, 360, 24, 2);
        qx::UISprite* fill = Sprite(scene, "Fill", sliderObject, "bar_fill", {0, 0}, 360, 24, 3);
        fill->type = qx::SpriteType::Filled;
        auto* slider = sliderObject->AddComponent<qx::UISlider>();
        slider->foreground = fill;
        slider->bar = back;
        sliderObject->AddComponent<qx::UIHitArea>(qx::Vec2{400, 64});
        *rows[i].slider = slider;
        auto press = rows[i].press;
        qx::UIEventListener* mute = Button(scene, std::string("Button_Mute_") + names[i], o, "btn_blue", {225, y - 12}, 96,
                                           80, 3, [popup, press] { (popup->*press)(); });
        mute->object()->AddComponent<qx::UIHitArea>(qx::Vec2{96, 80});
        Sprite(scene, "Icon", mute->object(), "icon_pause_sound", {0, 2}, 52, 52, 5);
        // Muted: a slash across the note.
        qx::Object* slash = Sprite(scene, "Obj_Mute", mute->object(), "icon_muted_slash", {0, 2}, 66, 11, 6)->object();
        slash->setLocalRotation(-45);
        *rows[i].mark = slash;
    }
    qx::UIEventListener* exit = Button(scene, "Button_Exit", o, "btn_close", {280, 288}, 72, 72, 4, [popup] { popup->Exit(); });
    exit->object()->AddComponent<qx::UIHitArea>(qx::Vec2{72, 72})->confirmKey = true;  // Enter closes it
    popup->BindSliders();
    o->SetActive(false);
    return popup;
}

void PopUpSoundController::BindSliders() {
    // Bound once, when the popup's sliders are in place (the scene sets them after creation).
    if (bound_ || !Slider_EffectSound_ || !Slider_BGM_ || !Slider_MasterVolume_) return;
    bound_ = true;
    if (qx::UISlider* s = Slider_EffectSound_.get()) s->onChange.push_back([this] { Slider_EffectSound_Setting(); });
    if (qx::UISlider* s = Slider_BGM_.get()) s->onChange.push_back([this] { Slider_BGM_Setting(); });
    if (qx::UISlider* s = Slider_MasterVolume_.get()) s->onChange.push_back([this] { Slider_MasterVolume_Setting(); });
}

void PopUpSoundController::Show() {
    BindSliders();
    object()->SetActive(true);
    TD* td = TD::Ins();
    if (qx::UILabel* l = Label_Title_.get()) l->setText(td->OPTION_SOUND_TITLE);
    if (qx::UILabel* l = Label_EffectSound_.get()) l->setText(td->OPTION_SOUND);
    if (qx::UILabel* l = Label_BGM_.get()) l->setText(td->OPTION_BGM);
    if (qx::UILabel* l = Label_MasterVolume_.get()) l->setText(td->OPTION_MASTER_VOLUME);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    Mark(Obj_Mute_EffectSound_, p->getUserGameSettingEffectSound());
    Mark(Obj_Mute_BGM_, p->getUserGameSettingBGM());
    Mark(Obj_Mute_MasterVolume_, p->getUserGameSettingMasterVolume());
    if (qx::UISlider* s = Slider_EffectSound_.get()) s->setValue(p->getUserGameSettingEffectSound());
    if (qx::UISlider* s = Slider_BGM_.get()) s->setValue(p->getUserGameSettingBGM());
    if (qx::UISlider* s = Slider_MasterVolume_.get()) s->setValue(p->getUserGameSettingMasterVolume());
}

void PopUpSoundController::PressEffectSound() { Mute(kEffect, Slider_EffectSound_.get()); }
void PopUpSoundController::PressBGM() { Mute(kMusic, Slider_BGM_.get()); }
void PopUpSoundController::PressMasterVolume() { Mute(kMaster, Slider_MasterVolume_.get()); }

void PopUpSoundController::Slider_EffectSound_Setting() {
    SliderChanged(kEffect, Slider_EffectSound_.get(), Obj_Mute_EffectSound_);
}
void PopUpSoundController::Slider_BGM_Setting() { SliderChanged(kMusic, Slider_BGM_.get(), Obj_Mute_BGM_); }
void PopUpSoundController::Slider_MasterVolume_Setting() {
    SliderChanged(kMaster, Slider_MasterVolume_.get(), Obj_Mute_MasterVolume_);
}

void PopUpSoundController::Exit() {
    qx::Links<CoreLinks>(scene()).MainSettingInit();
    object()->SetActive(false);
}

// ---- the profile's links ---------------------------------------------------------------------

namespace {
// The profile's screen slots that the core services serve once the core scene is built: the
// music and UI sound volumes, plays by id, the busy indicator, the touch block and the error
// toast. Before that (a profile on its own) they keep their defaults.
bool CoreBuilt() {
    qx::Scene* s = qx::Scene::Current();
    return s && s->service<UI_Controller>();
}
template <class Slot, class Core>
Slot Served(Slot fallback, Core core) {
    return [fallback = std::move(fallback), core](auto&&... args) {
        if (CoreBuilt()) return core(std::forward<decltype(args)>(args)...);
        return fallback(std::forward<decltype(args)>(args)...);
    };
}
const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    l.SetBgmMaxVolume = Served(l.SetBgmMaxVolume, [](float volume) {
        if (HXManagerBGM* m = HXManagerBGM::Ins()) m->setBGM_MAX_VOLUME(volume);
    });
    l.SetUiSoundVolume = Served(l.SetUiSoundVolume,
                                [](float volume) { qx::UIToolkit::Of(qx::Scene::Get()).soundVolume = volume; });
    l.PlaySound = Served(l.PlaySound, [](const std::string& id) {
        if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id);
    });
    l.ShowProgressBar = Served(l.ShowProgressBar, [](float seconds) {
        if (UI_Controller* c = UI_Controller::Ins()) c->ShowProgressBar(seconds);
    });
    l.SetTouchBlock = Served(l.SetTouchBlock, [](float seconds) {
        if (UI_Controller* c = UI_Controller::Ins()) c->SetTouchBlock(seconds);
    });
    l.ShowErrorToast = Served(l.ShowErrorToast, [](const std::string& text, float seconds) {
        if (SC_ErrorMessage* toast = SC_ErrorMessage::Ins()) toast->Show(text, seconds);
    });
});
}  // namespace
