/*
 * Builds a skill card, spins its icon reel and applies the skill when the card is touched. Init
 * fills skillCheck_ with the offered skill and its decoys, lays out the icon column and starts two
 * things that run side by side: a one-second slide of the column and the SetSkillName routine,
 * which changes the name in steps over the same second. Both end on index 0, the entry that
 * InGameSkillUpagrade learns. Init has to run before a touch can do anything.
 */
#include "run/SC_Skill_Upgrade.h"

#include <algorithm>

#include "base/UIBuild.h"
#include "core/HXManagerSound.h"
#include "engine/links.h"
#include "engine/tween/tween.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_PlayData.h"

namespace {
void Play(const char* sound) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(sound);
}
// A label kept inside its box: the text shrinks rather than spill out (long languages).
qx::UILabel* Fit(qx::UILabel* l, int w, int h) {
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    return l;
}
}  // namespace

SC_Skill_Upgrade* SC_Skill_Upgrade::Build(qx::Scene& scene, qx::Object* parent, const std::string& name) {
    using namespace uibuild;
    qx::Object* o = Node(scene, name, parent);
    auto* card = o->AddComponent<SC_Skill_Upgrade>();
    Sprite(scene, "Frame", o, "panel_slot", {0, 0}, 580, 190, 10, qx::Color::Bytes(255, 250, 236));

    // The icon holder is a clipped window one icon tall, so the column shows one icon at a time
    // as it slides.
    qx::Object* holder = Node(scene, "Trs_Skill_Icon", o);
    auto* window = holder->AddComponent<qx::UIPanel>();
    window->depth = 120;
    // The window is 150 tall and icons stand 200 apart, so with one centred its neighbours lie
    // wholly outside.
    window->clipping = true;
    window->clipSize = {150, 150};
    Sprite(scene, "IconBack", holder, "circle", {0, 0}, 140, 140, 0, qx::Color::Bytes(58, 66, 96));
    card->Trs_Skill_Icon_ = holder;
    card->Grid_SkillIcon_ = Node(scene, "Grid_SkillIcon", holder);

    card->Label_SkillName_ = Fit(Label(scene, "Label_SkillName", o, "", {95, 58}, 28, 12), 360, 44);
    card->Label_SkillName_->color = qx::Color::Bytes(60, 44, 30);
    qx::Object* info = Node(scene, "Trs_Button_Skill_Info", o, {95, -22});
    // Starts with no width; SetSkillName opens it sideways as the reel nears its end.
    info->setLocalScale({0.0f, 1.0f});
    card->Trs_Button_Skill_Info_ = info;
    card->Label_Skill_Info_ = Fit(Label(scene, "Label_Skill_Info", info, "", {0, 0}, 22, 12), 360, 96);
    card->Label_Skill_Info_->color = qx::Color::Bytes(80, 64, 48);

    // The card's own touch: a click anywhere on it learns its skill.
    card->hitArea = o->AddComponent<qx::UIHitArea>(qx::Vec2{580, 190});
    auto* listener = o->AddComponent<qx::UIEventListener>();
    qx::Ref<SC_Skill_Upgrade> self(card);
    listener->onClick = [self] {
        // The kind is read at the click, not at build time, so it is the one the latest Init
        // stored.
        if (SC_Skill_Upgrade* c = self.get())
            if (c->touchable()) c->InGameSkillUpagrade(c->GetSkillType_);
    };
    return card;
}

void SC_Skill_Upgrade::SetTouchable(bool on) {
    if (qx::UIHitArea* h = hitArea.get()) h->setEnabled(on);
}

bool SC_Skill_Upgrade::touchable() const {
    const qx::UIHitArea* h = hitArea.get();
    return h && h->enabled();
}

// Run before Init resets the poses, since a tween left from an earlier spin would go on moving
// them.
void SC_Skill_Upgrade::StopTweens() {
    for (const qx::ObjRef* r : {&Trs_Skill_Icon_, &Trs_Button_Skill_Info_, &Grid_SkillIcon_})
        if (qx::Object* o = r->get()) qx::Tween::KillAll(o);
}

void SC_Skill_Upgrade::Init(DB_Skill::SKILL_CHECK skill, DB_Skill::GetSkillType getSkillType, int N) {
    // At least one entry, the offered skill itself; SetSkillName also divides by N.
    N = std::max(1, N);
    GetSkillType_ = getSkillType;
    StopTweens();
    if (qx::Object* info = Trs_Button_Skill_Info_.get()) info->setLocalScale({0.0f, 1.0f});
    if (qx::Object* holder = Trs_Skill_Icon_.get()) holder->setLocalPosition({0, 0});
    qx::Object* column = Grid_SkillIcon_.get();
    if (!column) return;
    for (qx::Object* c : column->children()) scene().Destroy(c);
    Obj_SkillIcon_.clear();
    Sprite_SkillIcon_.clear();
    // All N entries start as the offered skill, so with an empty pool the reel simply repeats it.
    // Decoys are drawn independently and may occur more than once.
    skillCheck_.assign(static_cast<size_t>(N), skill);
    // The decoys are cosmetic: the plain source, never the play stream.
    const std::vector<DB_Skill::SKILL_CHECK> pool = DB_Skill::InGameSkillCheck();
    for (int i = 1; i < N && !pool.empty(); ++i)
        skillCheck_[static_cast<size_t>(i)] = pool[static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(pool.size())))];
    if (qx::UILabel* l = Label_Skill_Info_.get()) l->setText(DB_Skill::SkillInfomation(skill));

    const auto& icons = DB_Skill::SkillIcon();
    for (int i = 0; i < N; ++i) {
        // Icon i sits so that the column's last position shows icon 0, the offered skill.
        qx::Object* icon = scene().CreateObject("Icon_" + std::to_string(i), column);
        // With N = 5, icon 0 sits at y = 800 and icon 4 at 0. The column then slides to 200 - 1000
        // = -800, which brings icon 0 to the centre.
        icon->setLocalPosition({0.0f, static_cast<float>(N - 1 - i) * kIconStep});
        auto* sprite = icon->AddComponent<qx::UISprite>();
        sprite->setAtlas(kIconAtlas);
        const int s = static_cast<int>(skillCheck_[static_cast<size_t>(i)]);
        // A skill number outside the icon table gets an empty name instead of reading past the
        // table's end.
        sprite->setSpriteName(s >= 0 && s < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(s)] : "");
        sprite->depth = 2;
        sprite->MakePixelPerfect();
        const int w = sprite->width(), h = sprite->height();
        // The longer side becomes 100 and the other keeps the proportion: 200 x 120 turns into 100
        // x 60. The floor of 1 stops a very thin icon from rounding down to nothing.
        if (w > h && w > 0) sprite->setSize(kIconSize, std::max(1, kIconSize * h / w));
        else if (h > 0) sprite->setSize(std::max(1, kIconSize * w / h), kIconSize);
        else sprite->setSize(kIconSize, kIconSize);
        Obj_SkillIcon_.emplace_back(icon);
        Sprite_SkillIcon_.emplace_back(sprite);
    }
    column->setLocalPosition({0, 0});
    qx::Tween::MoveLocalY(column, kIconStep - kIconStep * static_cast<float>(N), 1.0f).SetEase(qx::Ease::OutCirc);
    skillCount_ = N;
    // On an inactive card the routine is not started, so the name stays as it was and skillCount_
    // stays at N.
    if (object()->activeInHierarchy()) StartRoutine(SetSkillName(N));
}

qx::Routine SC_Skill_Upgrade::SetSkillName(int N) {
    // skillCount_ counts the names still to show. With N = 3 the entries 2, 1 and 0 appear a third
    // of a second apart; the description opens at entry 1, and entry 0 brings the closing sound.
    while (skillCount_ >= 1) {
        if (qx::UILabel* l = Label_SkillName_.get())
            l->setText(DB_Skill::SkillName(skillCheck_[static_cast<size_t>(skillCount_ - 1)]));
        skillCount_ -= 1;
        const bool open = skillCount_ <= 1;
        Play(skillCount_ == 0 ? "UI_New/sound_monster_fusion_complete" : "UI/DA - Digital Click - 8");
        if (open) {
            if (qx::Object* info = Trs_Button_Skill_Info_.get())
                qx::Tween::Scale(info, qx::Vec2{1.0f, 1.0f}, 0.1f).SetEase(qx::Ease::InQuad);
            if (qx::Object* holder = Trs_Skill_Icon_.get())
                qx::Tween::MoveLocal(holder, {-170.0f, 0.0f}, 0.1f).SetEase(qx::Ease::InQuad);
        }
        co_await qx::WaitSeconds(1.0f / static_cast<float>(N));
    }
}

void SC_Skill_Upgrade::InGameSkillUpagrade(DB_Skill::GetSkillType getSkillType) {
    if (skillCheck_.empty()) return;
    SC_PlayData* pd = runStats(scene());
    // Whether a pending level-up is used up depends on the kind Init stored, while the argument
    // goes to SkillUpGrade; the card's own touch passes the same value for both.
    if (GetSkillType_ == DB_Skill::GetSkillType::LEVEL_UP && pd && pd->LEVEL_UP_AVAIALBLE_SKILL_CNT() >= 1)
        pd->SetLEVEL_UP_AVAIALBLE_SKILL_CNT(pd->LEVEL_UP_AVAIALBLE_SKILL_CNT() - 1);
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->setSavePlayRandomUsingCount(p->getPlayRandomUsingCount());
    const DB_Skill::SKILL_CHECK skill = skillCheck_[0];
    // The pick ends through the run stats, whose director closes this popup and destroys the
    // card, so nothing of the card is read after it.
    DB_Skill::SkillUpGrade(skill, getSkillType);
    // Read again after the skill is applied, so the banner is told whether any level-up pick is
    // still waiting.
    const int pending = pd ? pd->LEVEL_UP_AVAIALBLE_SKILL_CNT() : 0;
    if (UIManagerPlay* ui = director(scene()))
        if (PopUpPlayingLearnSkill* banner = ui->LearnSkillPopUp()) banner->Init(skill, pending == 0, 3.0f);
    Play("Stage/sound_level_up");
}
