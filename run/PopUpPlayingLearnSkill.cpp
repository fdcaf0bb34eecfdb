/*
 * Slides a banner over the play screen once for each queued skill. Init puts a skill in the queue
 * and, when told to be active, starts Show, which takes the front entry, plays slide in, hold and
 * slide out, and then drops it. OnDisable empties the same queue, so switching the object off
 * cancels whatever still waits.
 */
#include "run/PopUpPlayingLearnSkill.h"

#include "base/UIBuild.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"

PopUpPlayingLearnSkill* PopUpPlayingLearnSkill::Build(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    if (!parent) return nullptr;
    qx::UIPanel* panel = Panel(scene, "PopUpPlayingLearnSkill", parent, 40);
    qx::Object* root = panel->object();
    auto* p = root->AddComponent<PopUpPlayingLearnSkill>();
    qx::Object* banner = Node(scene, "targetTrs", root, {-kOffX, kRestY});
    Sprite(scene, "BG", banner, "panel_frame", {0, 0}, 640, 150, 1, qx::Color::Bytes(30, 36, 70, 230));
    qx::UILabel* name = Label(scene, "Label_Learn_Skill_Name", banner, "", {0, 34}, 36, 3, 600);
    name->color = qx::Color::Bytes(255, 220, 90);
    qx::UILabel* info = Label(scene, "Label_Learn_Skill_Infomation", banner, "", {0, -26}, 24, 3, 600);
    name->setOverflow(qx::TextOverflow::ShrinkContent);
    name->setSize(600, 50);
    info->setOverflow(qx::TextOverflow::ShrinkContent);
    info->setSize(600, 70);
    p->targetTrs_ = banner;
    p->Label_Learn_Skill_Name_ = name;
    p->Label_Learn_Skill_Infomation_ = info;
    root->SetActive(false);
    return p;
}

void PopUpPlayingLearnSkill::Init(DB_Skill::SKILL_CHECK skill, bool active, float delay) {
    // Switching off a running banner empties the queue (OnDisable) before this skill joins it.
    object()->SetActive(active);
    skillCheckList_.push_back(skill);
    isActive_ = active;
    // With active false the skill just waits; a later call with active true plays the backlog in
    // order.
    if (active) StartRoutine(Show(delay));
}

qx::Routine PopUpPlayingLearnSkill::Show(float delay) {
    isActive_ = true;
    for (;;) {
        if (skillCheckList_.empty()) {
            isActive_ = false;
            object()->SetActive(false);
            co_return;
        }
        qx::Object* banner = targetTrs_.get();
        if (!banner) co_return;
        // Back to the left edge for each skill, since the last slide left the banner on the right.
        banner->setLocalPosition({-kOffX, kRestY});
        qx::Tween::MoveLocal(banner, {0.0f, kRestY}, 0.5f).SetEase(qx::Ease::InOutCubic);
        const DB_Skill::SKILL_CHECK skill = skillCheckList_.front();
        if (qx::UILabel* l = Label_Learn_Skill_Name_.get()) l->setText(DB_Skill::SkillName(skill));
        if (qx::UILabel* l = Label_Learn_Skill_Infomation_.get()) l->setText(DB_Skill::SkillInfomation(skill));
        // The hold counts from the start of the slide in, so a delay of 2 leaves 1.5 seconds at
        // rest.
        co_await qx::WaitSeconds(delay);
        qx::Tween::MoveLocal(banner, {kOffX, kRestY}, 0.5f).SetEase(qx::Ease::InOutCubic);
        co_await qx::WaitSeconds(0.5f);
        // OnDisable may have emptied the queue during the waits, and erasing from an empty vector
        // is undefined.
        if (!skillCheckList_.empty()) skillCheckList_.erase(skillCheckList_.begin());
    }
}

void PopUpPlayingLearnSkill::OnDisable() {
    skillCheckList_.clear();
    isActive_ = false;
    if (qx::Object* banner = targetTrs_.get()) {
        // A slide still running would move the banner off its rest position again.
        qx::Tween::KillAll(banner);
        banner->setLocalPosition({-kOffX, kRestY});
    }
}
