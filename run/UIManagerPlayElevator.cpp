// The elevator ride between two stages: one tween sequence of 2.8 s on the play clock. The move
// buttons slide away, the gearboxes come in and spin, the frame rushes past while the background
// scrolls to the next stage's height and the stage panel drops into place, the play panel shakes
// when the car stops, and the buttons come back; at the end the hero readies the next serve.
#include <string>

#include "base/HXConfig.h"
#include "base/HXHaptics.h"
#include "core/HXManagerSound.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "profile/DB_PlayerGameData.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_Player.h"
#include "tables/DB_Chapter.h"

namespace {

qx::Object* Part(qx::Scene& s, const char* name, qx::Object* parent, qx::Vec2 at) {
    qx::Object* o = s.CreateObject(name, parent);
    o->setLocalPosition(at);
    return o;
}

int MoveLayout(const PlayController* pc) { return pc && pc->moveButtonType != 0 ? 1 : 0; }

}  // namespace

void UIManagerPlay::BuildElevatorParts(qx::Object* root, qx::Object* playPanel) {
    qx::Scene& s = scene();
    // The ride's parts live in UI units under the play panel, drawn over the field: the move
    // buttons at the bottom, the gearboxes resting beyond the screen's sides, the frame above.
    qx::Object* ride = Part(s, "Elevator", playPanel, {0.0f, 0.0f});
    PlayButton_MoveLeft_[0] = Part(s, "PlayButton_MoveLeft_0", ride, {-243.0f, -556.0f});
    PlayButton_MoveRight_[0] = Part(s, "PlayButton_MoveRight_0", ride, {243.0f, -556.0f});
    PlayButton_MoveLeft_[1] = Part(s, "PlayButton_MoveLeft_1", ride, {-37.0f, -556.0f});
    PlayButton_MoveRight_[1] = Part(s, "PlayButton_MoveRight_1", ride, {37.0f, -556.0f});
    PlayButton_MoveCenter_[1] = Part(s, "PlayButton_MoveCenter_1", ride, {0.0f, -556.0f});
    auto gearbox = [&](const char* name, float x, qx::ObjRef& box, qx::ObjRef& big, qx::ObjRef& top, qx::ObjRef& right,
                       qx::ObjRef& bot, const std::string& side) {
        qx::Object* b = Part(s, name, ride, {x, -552.0f});
        box = b;
        big = Part(s, ("Elevator_GearBox_" + side + "_Big").c_str(), b, {0.0f, 0.0f});
        top = Part(s, ("Elevator_GearBox_" + side + "_Top").c_str(), b, {0.0f, 70.0f});
        right = Part(s, ("Elevator_GearBox_" + side + "_Right").c_str(), b, {70.0f, 0.0f});
        bot = Part(s, ("Elevator_GearBox_" + side + "_Bot").c_str(), b, {0.0f, -70.0f});
    };
    gearbox("Elevator_GearBox_Left", -530.0f, Elevator_GearBox_Left_, Elevator_GearBox_Left_Big_,
            Elevator_GearBox_Left_Top_, Elevator_GearBox_Left_Right_, Elevator_GearBox_Left_Bot_, "Left");
    gearbox("Elevator_GearBox_Right", 530.0f, Elevator_GearBox_Right_, Elevator_GearBox_Right_Big_,
            Elevator_GearBox_Right_Top_, Elevator_GearBox_Right_Right_, Elevator_GearBox_Right_Bot_, "Right");
    Field_Elevator_ = Part(s, "Field_Elevator", ride, {0.0f, 0.0f});
    Field_Ground_ = Part(s, "Field_Ground", ride, {0.0f, 0.0f});
    Field_UI_Play_Bottom_ = Part(s, "Field_UI_Play_Bottom", ride, {0.0f, 0.0f});
    Elevator_Frame_ = Part(s, "Elevator_Frame", ride, {0.0f, 1280.0f});
    // The background lies behind the field; the stage panel holds the live stage.
    Trs_Panel_Field_BG_ = Part(s, "Panel_Field_BG", playPanel, {0.0f, 0.0f});
    Obj_PanelStage_ = Part(s, "Panel_Stage", playPanel, {0.0f, 0.0f});
    PanelPlaying_ = playPanel;
    if (!Trs_UIPlaying_.get()) Trs_UIPlaying_ = Part(s, "UIPlaying", root, {0.0f, 0.0f});
}

void UIManagerPlay::StartTweenSequence_ElevatorUp(int STAGE_ORDER) {
    const int c = DB_PlayerGameData::Ins() ? DB_PlayerGameData::Ins()->getSelectedChapter() : 0;
    const DB_Chapter* t = DB_Chapter::Ins();
    if (!t || c < 0 || c >= static_cast<int>(t->CHAPTER().size())) return;
    const ::Chapter& row = t->CHAPTER()[c];
    if (STAGE_ORDER > row.chpaterEndStage() || STAGE_ORDER < 1) return;
    const std::vector<float>* heights = row.stageElevatorPosY();
    const float Y = heights && STAGE_ORDER - 1 < static_cast<int>(heights->size()) ? (*heights)[STAGE_ORDER - 1] : 0.0f;
    SetElevatorMove(true);
    ++elevatorRides_;

    using qx::Ease;
    using qx::Tween;
    const int layout = MoveLayout(run().controller());
    qx::Sequence seq = qx::Sequence::Create(&scene());
    // The 0.2 s lead comes first; every time below is from the sequence's start.
    seq.PrependInterval(0.2f);
    auto move = [](const qx::ObjRef& r, qx::Vec2 to, float d, Ease e) {
        return Tween::MoveLocal(r.get(), to, d).SetEase(e);
    };
    auto spin = [](const qx::ObjRef& r, float by, float d, int loops, Ease e) {
        return Tween::RotateLocal(r.get(), by, d).SetRelative(true).SetLoops(loops, qx::LoopType::Restart).SetEase(e);
    };
    const Ease io = Ease::InOutBack;
    if (layout == 0) {
        seq.Append(move(PlayButton_MoveLeft_[0], {-500.0f, -556.0f}, 0.25f, io));
        seq.Join(move(PlayButton_MoveRight_[0], {500.0f, -556.0f}, 0.25f, io));
        seq.Append(move(Elevator_GearBox_Left_, {-335.0f, -552.0f}, 0.25f, io));
        seq.Join(move(Elevator_GearBox_Right_, {335.0f, -552.0f}, 0.25f, io));
    } else {
        seq.Append(move(PlayButton_MoveCenter_[1], {0.0f, -1000.0f}, 0.25f, io));
        seq.Append(move(PlayButton_MoveLeft_[1], {-500.0f, -556.0f}, 0.25f, io));
        seq.Join(move(PlayButton_MoveRight_[1], {500.0f, -556.0f}, 0.25f, io));
        seq.Append(move(Elevator_GearBox_Left_, {-335.0f, -552.0f}, 0.25f, io));
        seq.Join(move(Elevator_GearBox_Right_, {335.0f, -552.0f}, 0.25f, io));
    }
    auto at = [](float t) { return t; };
    for (const qx::ObjRef* big : {&Elevator_GearBox_Left_Big_, &Elevator_GearBox_Right_Big_}) {
        seq.Insert(at(0.65f), spin(*big, -360.0f, 0.25f, 1, Ease::InExpo));
        seq.Insert(at(0.90f), spin(*big, -360.0f, 0.5f, 3, Ease::Linear));
    }
    for (const qx::ObjRef* g : {&Elevator_GearBox_Left_Top_, &Elevator_GearBox_Right_Top_})
        seq.Insert(at(0.90f), spin(*g, -360.0f, 0.15f, 10, Ease::Linear));
    for (const qx::ObjRef* g : {&Elevator_GearBox_Left_Right_, &Elevator_GearBox_Right_Right_})
        seq.Insert(at(0.90f), spin(*g, 360.0f, 0.15f, 10, Ease::Linear));
    for (const qx::ObjRef* g : {&Elevator_GearBox_Left_Bot_, &Elevator_GearBox_Right_Bot_})
        seq.Insert(at(0.90f), spin(*g, 360.0f, 0.25f, 6, Ease::Linear));
    for (const qx::ObjRef* strip : {&Field_Elevator_, &Field_Ground_, &Field_UI_Play_Bottom_}) {
        seq.Insert(at(1.10f), move(*strip, {0.0f, -20.0f}, 0.1f, Ease::OutBack));
        seq.Insert(at(2.25f), move(*strip, {0.0f, 0.0f}, 0.1f, Ease::OutBack));
    }
    seq.Insert(at(1.15f), move(Elevator_Frame_, {0.0f, -18000.0f}, 1.2f, Ease::InQuad));
    seq.Insert(at(1.15f), move(Trs_Panel_Field_BG_, {0.0f, Y}, 1.2f, Ease::InQuad));
    seq.Insert(at(1.15f), move(Obj_PanelStage_, {0.0f, 0.0f}, 1.2f, Ease::InQuad));
    qx::Ref<UIManagerPlay> self(this);
    // The strength is in UI units; the play panel sits in its parent at its own scale (one UI
    // unit is 1/640 there), so the shake is scaled to match, and whole-unit snapping, which
    // would snap to 640 UI units in the parent, is left off.
    const float panelScale = PanelPlaying_.get() ? PanelPlaying_->localScale().x : 1.0f;
    Tween shake = Tween::ShakePosition(PanelPlaying_.get(), 0.4f, {50.0f * panelScale, 50.0f * panelScale}, 9000.0f,
                                       0.0f, false, true);
    shake.OnStart([] {
        if (HXHaptics* h = HXHaptics::Ins()) h->DoVibration(HapticPattern::MediumImpact);
    });
    shake.OnComplete([self] {
        if (UIManagerPlay* ui = self.get()) ui->newbiePauseCheck();
    });
    seq.Insert(at(2.35f), shake);
    seq.Insert(at(2.40f), move(Elevator_GearBox_Left_, {-530.0f, -552.0f}, 0.3f, io));
    seq.Insert(at(2.40f), move(Elevator_GearBox_Right_, {530.0f, -552.0f}, 0.3f, io));
    Tween leftBack;
    if (layout == 0) {
        seq.Insert(at(2.50f), move(PlayButton_MoveRight_[0], {243.0f, -556.0f}, 0.3f, io));
        leftBack = move(PlayButton_MoveLeft_[0], {-243.0f, -556.0f}, 0.3f, io);
    } else {
        seq.Insert(at(2.50f), move(PlayButton_MoveCenter_[1], {0.0f, -556.0f}, 0.3f, io));
        seq.Insert(at(2.50f), move(PlayButton_MoveRight_[1], {37.0f, -556.0f}, 0.3f, io));
        leftBack = move(PlayButton_MoveLeft_[1], {-37.0f, -556.0f}, 0.3f, io);
    }
    leftBack.OnComplete([self] {
        if (UIManagerPlay* ui = self.get()) ui->endRide();
    });
    seq.Insert(at(2.50f), leftBack);

    if (HXManagerSound* snd = HXManagerSound::Ins()) {
        const std::string gear = "Elevator/1_gear_come_in_out_1924 Ford Stake Bed Truck Gear Shifts Dry";
        const std::string start = "Elevator/2_gear_start_ELEVATOR Startup 01 (mono)";
        snd->PlaySound(gear, 0.2f);
        snd->PlaySound(gear, 1.6f);
        snd->PlaySound(start, 0.4f);
        snd->PlaySound(start, 0.45f);
        snd->PlaySoundLoop("Elevator/3_Ancient_Game_Catapult_Gear_Release_Morvel_7", 0.5f, 0.045f, 1.4f, 0.2f);
        snd->PlaySound("Elevator/4_AMZA - Impact - 5_50p", 1.15f);
        snd->PlaySound("Elevator/6_elevator_braking_01", 2.0f);
        snd->PlaySound("Elevator/5_ELEVATOR Stop 01 (mono)", 2.35f);
    }
    if (HXHaptics* h = HXHaptics::Ins()) h->DoVibration(HapticPattern::LightImpact, 1.15f);
    if (layout != 0)
        if (PlayController* pc = run().controller()) {
            pc->leftButtonLerpTimer = pc->rightButtonLerpTimer = 0.0f;
            pc->ReleaseButtonMove_Left();
            pc->ReleaseButtonMove_Right();
        }
    // A ride started while one runs replaces it; the older one plays out on its own.
    sequenceElevatorUp_ = seq;
}

void UIManagerPlay::newbiePauseCheck() {
    const int c = DB_PlayerGameData::Ins() ? DB_PlayerGameData::Ins()->getSelectedChapter() : 0;
    if (c != 0 || StageNumber() != 3 || !TuTorialNewBie(0)) return;
    DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 1);
    OpenControllerTutorial(ControllerTutorialPage::PAUSE_BUTTON, false);
}

void UIManagerPlay::endRide() {
    if (StageNumber() == 2) ShowTutorial();
    if (qx::Object* frame = Elevator_Frame_.get()) frame->setLocalPosition({0.0f, 1280.0f});
    // A stage that could not load leaves nothing to serve into; the lever waits instead.
    if (SC_Player* hero = run().hero(); hero && CurrentStage()) hero->ServeReady();
    if (UI_Controller* ui = UI_Controller::Ins())
        if (UI_TouchBlock* block = ui->uiTouchBlock().get()) block->Dismiss();
    SetElevatorMove(false);
    ++elevatorRidesEnded_;
}

void UIManagerPlay::ShowElevatorGear() {
    ++TEST_STAGE_ORDER_;
    StartTweenSequence_ElevatorUp(TEST_STAGE_ORDER_);
}

void UIManagerPlay::ElevatorTestHook(float scaledDelta) {
    if (isTestAniDone_) return;
    fDelayElevator_ += scaledDelta;
    if (fDelayElevator_ > 2.0f) {
        fDelayElevator_ = 0.0f;
        isTestAniDone_ = true;
        ShowElevatorGear();
    }
}

bool UIManagerPlay::EnterFirstStage() {
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) {
        lever->isAvailable = false;
        lever->object()->SetActive(false);
    }
    const bool loaded = GenerateNextStage(false, 0);
    if (sequenceElevatorUp_) sequenceElevatorUp_.Complete();
    return loaded;
}
