/*
 * Flies a robot onto the field, waits for the hero's touch and hands over to the roulette wheel.
 * GenerateRobot arms it, the trigger zone calls OpenPopUp_Rouletee, and a short routine moves it
 * aside before the wheel opens with the stored type; GoOutRobot flies it off and hides it.
 * isAvailable_ lets one arming open the wheel once, and isLeft_ fixes the side its flight and
 * mirroring are worked out from.
 */
#include "run/SC_RouletteRobot.h"

#include "core/UNIT.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/routine.h"
#include "engine/tween/tween.h"
#include "field/FieldLabel.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_Player.h"

SC_RouletteRobot* SC_RouletteRobot::Ins() {
    if (qx::Scene* s = qx::Scene::Current())
        if (SC_RouletteRobot* r = s->service<SC_RouletteRobot>()) return r;
    PlayRunState* ui = PlayRunState::Ins();
    qx::Object* panel = ui ? ui->PlayPanel() : nullptr;
    if (!panel) return nullptr;
    return Build(panel);
}

SC_RouletteRobot* SC_RouletteRobot::Build(qx::Object* panel) {
    qx::Scene& scene = panel->scene();
    qx::Object* o = scene.CreateObject("RouletteRobot", panel);
    auto* robot = o->AddComponent<SC_RouletteRobot>();
    // The zone the hero walks into: a trigger with a kinematic body, since the hero's own body
    // has none.
    qx::Object* zone = scene.CreateObject("ColliderTrigger", o);
    zone->AddComponent<qx::BoxCollider>(qx::Vec2{220.0f, 300.0f})->setTrigger(true);
    zone->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
    auto* trigger = zone->AddComponent<SC_ColliderTriggerObject>();
    // The callback looks the robot up through a Ref at each touch, so a destroyed robot is
    // skipped.
    qx::Ref<SC_RouletteRobot> self(robot);
    trigger->onTriggerEnter.push_back([self] {
        if (SC_RouletteRobot* r = self.get()) r->OpenPopUp_Rouletee();
    });
    robot->ColliderTrigger_ = zone;
    robot->ObjColliderTriiger_Robot_ = scene.CreateObject("ObjColliderTriiger_Robot", o);
    qx::Object* mark = scene.CreateObject("Trs_Label_QuestionMark", o);
    mark->setLocalPosition({0.0f, 170.0f});
    auto* label = mark->AddComponent<FieldLabel>();
    label->text = "?";
    label->size = 64.0f;
    label->color = qx::Color::Bytes(255, 226, 90);
    robot->Trs_Label_QuestionMark_ = mark;
    o->SetActive(false);
    scene.setService(robot);
    return robot;
}

void SC_RouletteRobot::Awake() {
    if (!scene().service<SC_RouletteRobot>()) scene().setService(this);
}

void SC_RouletteRobot::OnDestroy() { scene().clearService(this); }

void SC_RouletteRobot::Digest(uint64_t& h) const {
    qx::DigestValue(h, isAvailable_);
    qx::DigestValue(h, isLeft_);
    qx::DigestValue(h, static_cast<int>(selectRouletteType_));
}

void SC_RouletteRobot::GenerateRobot(DB_Roulette::RouletteType type) {
    if (PlayController* pc = runController(scene())) pc->Controller_Available();
    selectRouletteType_ = type;
    isAvailable_ = true;
    object()->SetActive(true);
    if (qx::Object* z = ColliderTrigger_.get()) z->SetActive(true);
    // The ad type skips the entrance: the robot keeps the place, side and scale it has and is only
    // armed again.
    if (type != DB_Roulette::RouletteType::ADVENTISING) {
        SC_Player* hero = runHero(scene());
        // A hero at x = 120 gives isLeft_ true and side() -1, so the robot drops from (-260, 900)
        // to (-260, -407) and grows to scale (-0.8, 0.8). x = 0 counts as the right half; with no
        // hero the robot comes in on the right.
        isLeft_ = hero ? hero->object()->localPosition().x >= 0.0f : false;
        // A robot on the left is mirrored by its negative x scale, children included; the second
        // -1 here keeps the mark readable.
        if (qx::Object* m = Trs_Label_QuestionMark_.get()) m->setLocalScale({isLeft_ ? -1.0f : 1.0f, 1.0f});
        qx::Object* o = object();
        qx::Tween::KillAll(o);
        o->setLocalScale({0.0f, 0.0f});
        o->setLocalPosition({260.0f * side(), 900.0f});
        qx::Tween::Scale(o, qx::Vec2{0.8f * side(), 0.8f}, 1.0f).SetEase(qx::Ease::InQuad);
        qx::Tween::MoveLocal(o, {260.0f * side(), -407.0f}, 0.5f).SetEase(qx::Ease::InOutBack);
    }
    if (qx::Object* c = ObjColliderTriiger_Robot_.get()) c->SetActive(true);
}

namespace {
qx::Routine StepAsideThenOpen(qx::Ref<SC_RouletteRobot> self) {
    co_await qx::WaitSeconds(0.05f);
    SC_RouletteRobot* r = self.get();
    if (!r) co_return;
    // A step of ten units outward, from 260 to 270. The wheel opens when the move ends, and the
    // type is read only then.
    qx::Tween::MoveLocal(r->object(), {(r->IsLeft() ? -270.0f : 270.0f), -407.0f}, 0.25f)
        .SetEase(qx::Ease::InOutBack)
        .OnComplete([self] {
            SC_RouletteRobot* robot = self.get();
            if (!robot) return;
            if (PopUpPlayingRouletteRobot* wheel = PopUpPlayingRouletteRobot::Ins()) wheel->Show(robot->SelectedType());
        });
}
}  // namespace

void SC_RouletteRobot::OpenPopUp_Rouletee() {
    if (!isAvailable_) return;
    // Cleared at once, so another trigger during the wait or the step aside returns above.
    isAvailable_ = false;
    if (qx::Object* z = ColliderTrigger_.get()) z->SetActive(false);
    if (SC_Player* hero = runHero(scene()))
        hero->PlayAnimationShot(isLeft_ ? UNIT::SIDE::LEFT : UNIT::SIDE::RIGHT, 0.0f, true, false);
    StartRoutine(StepAsideThenOpen(qx::Ref<SC_RouletteRobot>(this)));
}

void SC_RouletteRobot::GoOutRobot() {
    qx::Object* o = object();
    qx::Tween::KillAll(o);
    // The step aside left the robot at 270, so the exit first puts it back into its standing pose.
    o->setLocalScale({0.8f * side(), 0.8f});
    o->setLocalPosition({260.0f * side(), -407.0f});
    qx::Tween::Scale(o, qx::Vec2{0.0f, 0.3f}, 1.0f).SetEase(qx::Ease::InQuad);
    qx::Ref<SC_RouletteRobot> self(this);
    qx::Tween::MoveLocal(o, {260.0f * side(), 900.0f}, 0.5f).SetEase(qx::Ease::InOutBack).OnComplete([self] {
        // Hidden rather than destroyed, so Ins can hand out the same robot again.
        if (SC_RouletteRobot* r = self.get()) r->object()->SetActive(false);
    });
}
