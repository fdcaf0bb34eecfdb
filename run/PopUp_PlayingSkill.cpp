/*
 * Offers the player a choice of skills during a run: level-up and blessing cards drawn at random,
 * the angel's pair, or the devil's bargain. Open restarts the popup and runs
 * ShowLevelUpPlayingSkill, which dresses the screen for the kind of offer, fills offers_ and makes
 * one card for each entry. Touches stay blocked until the cards can be taken, and OnDisable is the
 * single place that clears an offer away, however it ends. Keyboard and bot act by clicking the
 * same cards and buttons as a finger would.
 */
#include "run/PopUp_PlayingSkill.h"

#include <algorithm>
#include <cmath>

#include "base/UIBuild.h"
#include "base/HXConfig.h"
#include "core/UI_Controller.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "profile/DB_PlayerGameData.h"
#include "run/FieldDraw.h"
#include "run/PlayBotMenus.h"
#include "run/SC_Skill_Upgrade.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/PrefabLoader.h"
#include "stage/PlayRunState.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"

using SKILL = DB_Skill::SKILL_CHECK;
using Kind = PopUp_PlayingSkill::PlayingSkillType;

// ---- the offers_ --------------------------------------------------------------------------------

std::vector<SKILL> PopUp_PlayingSkill::DrawOffers(PlayingSkillType k, int inGameLevel, const OfferInput& in,
                                                  const DrawInt& drawInt, const DrawFloat& drawFloat) {
    // Works on its arguments alone, with the random sources passed in. `target` is where the fill
    // loop stops and `reserved` is where it starts counting, so the loop adds target - reserved
    // cards to whatever was placed before it.
    std::vector<SKILL> out;
    int target = 3, reserved = 0;
    // The order must match goodCounts in CurrentInput and the first four skill values too, because
    // a drawn index is cast straight to a skill.
    static constexpr int kCaps[4] = {HXConfig::WEAPON_BULLET_CNT_SKILL_UP_MAX, HXConfig::WEAPON_BULLET_MULTIPLE_SKILL_UP_MAX,
                                     HXConfig::BALL_ADD_BULLET_MAX_COUNT, HXConfig::BALL_DOUBLE_BULLET_MAX_COUNT};
    auto belowCap = [&](int good) { return in.goodCounts[good] < kCaps[good]; };
    if (in.tutorialFirstRun && inGameLevel == 2) {
        out.push_back(DB_Skill::CONTINUOUS_FIRING);
        // The fixed card is not counted in `reserved`, so the loop still draws two and the offer
        // has three cards.
        target = 2;
    } else if (in.chapterIndex >= in.chapterCount || in.chapterIndex < 0) {
        // A chapter outside the table has no rates to test, so the offer is plain random cards and
        // drawFloat is not called.
        target = 3;
    } else {
        // The range starts just above zero, so a rate of 0 can never be met, even by the
        // comparison that allows equality.
        const float p = drawFloat(0.0001f, 1.0f);
        if (k == Kind::LEVEL_UP && p <= in.goodSkillRate) {
            const int g = drawInt(0, 4);
            if (g >= 0 && g < 4 && belowCap(g)) out.push_back(static_cast<SKILL>(g));
            // The slot is spent even if the drawn skill is at its cap and adds no card. In that
            // case the loop counts from 1 to 3 and the offer has two cards instead of three.
            reserved = 1;
        } else if (k == Kind::BLESSING && p < in.goodBlessingRate) {
            const int e = drawInt(0, 2);
            if (e == 1 && belowCap(DB_Skill::ADD_BULLET)) out.push_back(DB_Skill::ADD_BULLET);
            else if (e == 0) out.push_back(DB_Skill::CONTINUOUS_FIRING);
            reserved = 1;
        }
        target = 3;
    }
    const int n = static_cast<int>(in.offerable.size());
    // Ends the fill when the catalogue runs dry. With two offerable skills and a target of three,
    // the loop would otherwise draw duplicates forever.
    auto allOffered = [&] {
        for (SKILL s : in.offerable)
            if (std::find(out.begin(), out.end(), s) == out.end()) return false;
        return true;
    };
    int j = reserved;
    while (j < target && n > 0 && !allOffered()) {
        const int idx = drawInt(0, n);
        // A draw outside the list, like a repeated skill below, is thrown away without advancing
        // j, so it costs another draw and never a card.
        if (idx < 0 || idx >= n) continue;
        const SKILL s = in.offerable[static_cast<size_t>(idx)];
        if (std::find(out.begin(), out.end(), s) != out.end()) continue;
        out.push_back(s);
        ++j;
    }
    return out;
}

// Gathers what DrawOffers needs from the live run. Without a current scene only the offerable list
// is filled and the other fields keep their defaults.
PopUp_PlayingSkill::OfferInput PopUp_PlayingSkill::CurrentInput() {
    OfferInput in;
    in.offerable = DB_Skill::InGameSkillCheck();
    qx::Scene* scene = qx::Scene::Current();
    if (!scene) return in;
    const DB_Skill::RunState rs = SC_PlayData::InstalledRunState();
    in.goodCounts[0] = rs.WEAPON_BULLET_CNT_SKILL_UP;
    in.goodCounts[1] = rs.WEAPON_BULLET_MULTIPLE_SKILL_UP;
    in.goodCounts[2] = rs.BALL_BULLET_CNT;
    in.goodCounts[3] = rs.BALL_BULLET_MULTIPLE;
    if (PlayRunState* ui = PlayRunState::Ins()) in.tutorialFirstRun = ui->TuTorialNewBie(0);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    in.chapterIndex = p ? p->getSelectedChapter() : 0;
    if (DB_Chapter* t = DB_Chapter::Ins()) {
        in.chapterCount = static_cast<int>(t->CHAPTER().size());
        // Outside the table the rates stay at their defaults; DrawOffers makes the same range test
        // and does not use them then.
        if (in.chapterIndex >= 0 && in.chapterIndex < in.chapterCount) {
            in.goodSkillRate = t->CHAPTER()[static_cast<size_t>(in.chapterIndex)].goodSkillRate();
            in.goodBlessingRate = t->CHAPTER()[static_cast<size_t>(in.chapterIndex)].goodBlessingRate();
        }
    }
    return in;
}

// The cast drops the fraction: a rate of 0.5 with a relief of 0.25 on 1001 hit points is 250.25,
// so the cut is 250. A relief equal to the rate gives 0.
int PopUp_PlayingSkill::DevilHpCut(float rate, float relief, int finalMaxHp) {
    return static_cast<int>((rate - relief) * static_cast<float>(finalMaxHp));
}

// ---- the popup ---------------------------------------------------------------------------------

namespace {

// The angel or the devil over its offer: the figure the field draws on the special stage, from
// the same template and with the same drawing, put in the popup's drawing order.
class UIFigure : public qx::UIWidget {
public:
    qx::ObjRef figure;  // the template's root, kept switched off under this widget
    DB_Enemy::EnemyIndex kind = DB_Enemy::EnemyIndex::None;

    // The transform passed in is ignored, since OnScreen works out each part's place from the part
    // itself. An empty figure draws nothing.
    void Draw(qx::Renderer& r, const qx::Affine2&, float alpha) override {
        if (const qx::Object* f = figure.get()) fielddraw::DrawFigure(r, f, kind, alpha, OnScreen, alpha);
    }

private:
    static qx::Vec2 OnScreen(const qx::Object* part, qx::Vec2 local) { return qx::UIRoot::ToScreen(part).apply(local); }
};

// Builds the figure of a template under `parent` at `scale` times its field size. The template
// stands under a switched-off holder with its parts' pictures alone: it never wakes as a cell,
// takes no hits and joins no stage.
void Figure(qx::Scene& scene, qx::Object* parent, const char* path, DB_Enemy::EnemyIndex kind, float scale, int depth) {
    auto* w = parent->AddComponent<UIFigure>();
    w->kind = kind;
    w->depth = depth;
    // The size is cut to whole units: at a scale of 1.15 it is 172 by 126.
    w->setSize(static_cast<int>(150 * scale), static_cast<int>(110 * scale));
    qx::Object* holder = uibuild::Node(scene, "Figure", parent);
    // The holder has to be off before the template is instantiated under it; otherwise the
    // template's behaviours could wake before the loop below removes them.
    holder->SetActive(false);
    qx::Object* f = qx::Resources::HasPrefab(path) ? qx::Resources::Instantiate(path, holder) : nullptr;
    if (!f) {
        // A missing template costs only the picture: the widget stays with an empty figure and the
        // popup works on.
        qx::log::Warning(std::string("[PopUp_PlayingSkill] no figure template ") + path);
        return;
    }
    f->setLocalPosition({0, 0});
    f->setLocalScale(scale);
    // Walks the whole tree level by level. The vector grows while it is being read, so the loop
    // goes by index, as iterators would be invalidated by push_back. Every behaviour except
    // SC_Sprite is removed.
    std::vector<qx::Object*> tree{f};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (qx::Behaviour* b : tree[i]->GetComponents<qx::Behaviour>())
            if (!dynamic_cast<SC_Sprite*>(b)) scene.Destroy(b);
        for (qx::Object* c : tree[i]->children()) tree.push_back(c);
    }
    w->figure = f;
}

// A label kept inside its box: the text shrinks rather than spill out (long languages).
qx::UILabel* Fit(qx::UILabel* l, int w, int h) {
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    return l;
}
}  // namespace

// Builds the popup on first use, so asking for it is enough to create it. Code that only wants to
// know whether an offer is open should ask the scene for the service, as BotPicks does.
PopUp_PlayingSkill* PopUp_PlayingSkill::Ins() {
    return qx::FindOrMakeService<PopUp_PlayingSkill>([](qx::Scene& s) { return Build(s); });
}

PopUp_PlayingSkill* PopUp_PlayingSkill::Build(qx::Scene& scene) {
    using namespace uibuild;
    qx::UIRoot* root = qx::UIRoot::Of(scene) ? qx::UIRoot::Of(scene) : qx::UIRoot::Create(scene);
    qx::UIPanel* panel = Panel(scene, "PopUp_PlayingSkill", root->object(), 90);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUp_PlayingSkill>();

    // The dim keeps the play screen's buttons from the touches that miss a card.
    auto* dim = Sprite(scene, "Dim", o, "white", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.62f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    self->Obj_SkeletonAngel_ = Node(scene, "Obj_SkeletonAngel", o, {0, 352});
    Figure(scene, self->Obj_SkeletonAngel_.get(), "Prefabs/InGame/Cell/Figure_Angel", DB_Enemy::EnemyIndex::TYPE_ANGEL, 1.15f, 2);
    self->Obj_SkeletonDevil_ = Node(scene, "Obj_SkeletonDevil", o, {0, 350});
    Figure(scene, self->Obj_SkeletonDevil_.get(), "Prefabs/InGame/Cell/Figure_Devil", DB_Enemy::EnemyIndex::TYPE_DEVIL, 1.15f, 2);
    self->Sprite_Title_ = Sprite(scene, "Sprite_Title", o, "panel_header", {0, 560}, 560, 100, 3);
    self->Label_PopUp_PalyingSkill_Title_[0] = Fit(Label(scene, "Label_PopUp_PalyingSkill_Title", o, "", {0, 562}, 40, 4), 520, 80);
    self->Label_PopUp_PalyingSkill_Title_[1] = Fit(Label(scene, "Label_PopUp_PalyingSkill_Title_Shadow", o, "", {0, 558}, 40, 3), 520, 80);
    self->Label_PopUp_PalyingSkill_Title_[1]->color = {0, 0, 0, 0.5f};
    self->Label_Popup_PlayingSkill_NewSkill_ =
        Fit(Label(scene, "Label_Popup_PlayingSkill_NewSkill", o, "", {0, 470}, 28, 4), 620, 96);

    // Carries the card column as a whole; each kind of offer moves this node to its own height and
    // leaves the cards' local positions alone.
    qx::Object* sort = Node(scene, "GridSort", o, {0, 300});
    self->GridSort_ = sort;
    qx::Object* skills = Node(scene, "GridSkills", sort);
    self->GridSkills_ = skills;
    // The first child is the card template; the cards of an offer are made beside it.
    qx::Object* tmpl = Node(scene, "Template_SkillUpgrade", skills);
    // Stays off for good. OnDisable relies on it being the first child when it decides what to
    // keep.
    tmpl->SetActive(false);

    qx::Object* devil = Node(scene, "Obj_Devil_Btn", o, {0, -120});
    self->Obj_Devil_Btn_ = devil;
    self->Label_Devil_HP_Decrease_ = Fit(Label(scene, "Label_Devil_HP_Decrease", devil, "", {0, 110}, 32, 4), 600, 50);
    uibuild::Stroke(self->Label_Devil_HP_Decrease_.get());  // the red cut reads over the dimmed field
    qx::UILabel* okLabel = nullptr;
    qx::UILabel* cancelLabel = nullptr;
    auto* ok = Button(scene, "Button_Devil_Ok", devil, "btn_red", {-140, 0}, 240, 90, 4, [self] { self->Devil_Ok(); },
                      &okLabel);
    ok->object()->AddComponent<qx::UIHitArea>(qx::Vec2{240, 90});
    auto* cancel = Button(scene, "Button_Devil_Cancle", devil, "btn_gray", {140, 0}, 240, 90, 4,
                          [self] { self->Devil_Cancle(); }, &cancelLabel);
    cancel->object()->AddComponent<qx::UIHitArea>(qx::Vec2{240, 90});
    self->Label_Devil_Ok_ = Fit(okLabel, 220, 70);
    self->Label_Devil_Cancle_ = Fit(cancelLabel, 220, 70);
    self->Label_Tips_ = Fit(Label(scene, "Label_Tips", o, "", {0, -500}, 24, 4), 640, 70);

    o->SetActive(false);
    // Registered here by hand, so the service can be found while the popup is still switched off.
    scene.setService(self);
    return self;
}

void PopUp_PlayingSkill::Awake() {
    // An instance that is already registered keeps its place.
    if (!scene().service<PopUp_PlayingSkill>()) scene().setService(this);
}

void PopUp_PlayingSkill::OnDestroy() { scene().clearService(this); }

// Remembers its own state so that repeated calls do nothing. The reveal and OnDisable may both
// release the block, and the controller then gets a single release for each block set here.
void PopUp_PlayingSkill::BlockTouches(bool on) {
    if (on == touchBlocked_) return;
    touchBlocked_ = on;
    if (UI_Controller* c = UI_Controller::Ins()) {
        if (on) c->SetTouchBlock();
        else c->DissmissTouchBlock();
    }
}

void PopUp_PlayingSkill::OnDisable() {
    // The routines of this object stop by themselves; the cards of the offer go.
    cardsReady_ = false;
    // If the popup closes in the middle of a reveal, the routine that would have lifted the block
    // no longer runs, so it is lifted here.
    BlockTouches(false);
    if (qx::Object* grid = GridSkills_.get()) {
        bool first = true;
        for (qx::Object* c : grid->children()) {
            // Skips the card template, which must outlive each offer.
            if (first) {
                first = false;
                continue;
            }
            scene().Destroy(c);
        }
    }
    skillUpgradeList_.clear();
}

SC_Skill_Upgrade* PopUp_PlayingSkill::MakeCard(int index) {
    qx::Object* grid = GridSkills_.get();
    return grid ? SC_Skill_Upgrade::Build(scene(), grid, std::to_string(index)) : nullptr;
}

namespace {
void SetBoth(qx::Ref<qx::UILabel> (&labels)[2], const std::string& text) {
    for (auto& l : labels)
        if (qx::UILabel* p = l.get()) p->setText(text);
}
void SetText(const qx::Ref<qx::UILabel>& label, const std::string& text) {
    if (qx::UILabel* l = label.get()) l->setText(text);
}
// The offer's cards in a column (the cards of an earlier offer may still wait for the frame's
// end to go, so the column is the list, not the grid's children).
void Lay(const std::vector<qx::Ref<SC_Skill_Upgrade>>& cards, float step) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (SC_Skill_Upgrade* c = cards[i].get()) c->object()->setLocalPosition({0.0f, -static_cast<float>(i) * step});
}
}  // namespace

// Runs in three steps: reset the screen, fill offers_ by kind, then make the cards. Angel and
// devil offers are complete at that point, while level-up and blessing cards go on to a timed
// reveal.
qx::Routine PopUp_PlayingSkill::ShowLevelUpPlayingSkill(int /*CHAPTER*/, PlayingSkillType skilType, int inGameLevel) {
    // The popup may be destroyed during a wait, so this Ref is tested after each one before a
    // member is touched.
    qx::Ref<PopUp_PlayingSkill> self(this);
    BlockTouches(true);
    if (PlayController* pc = runController(scene())) pc->Controller_Not_Available();
    object()->SetActive(true);
    kind_ = skilType;
    cardsReady_ = false;
    TD* td = TD::Ins();
    // The same nodes serve every kind, so whatever an earlier angel or devil offer changed is put
    // back first: title colour, figures, devil buttons and column height.
    if (qx::UISprite* s = Sprite_Title_.get()) s->color = qx::Color::White();
    for (qx::ObjRef* r : {&Obj_Devil_Btn_, &Obj_SkeletonAngel_, &Obj_SkeletonDevil_})
        if (qx::Object* o = r->get()) o->SetActive(false);
    if (qx::UILabel* l = Label_Popup_PlayingSkill_NewSkill_.get()) l->object()->SetActive(true);
    if (qx::Object* g = GridSort_.get()) g->setLocalPosition({0, 300});
    // Level 0 stands for the choice at the start of the run; other levels append their number to
    // the title.
    SetBoth(Label_PopUp_PalyingSkill_Title_,
            inGameLevel == 0 ? td->GAME_START_SKILL_SELECT : td->GAME_LEVEL_UP_SKILL_LEVEL + std::to_string(inGameLevel));
    SetText(Label_Popup_PlayingSkill_NewSkill_, td->GAME_LEVEL_UP_NEW_SKILL_LEVEL_UP);
    SetText(Label_Tips_, "");

    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    auto drawInt = [p](int a, int b) { return p->RandomSeedPlay(a, b); };
    auto drawFloat = [p](float a, float b) { return p->RandomSeedPlay(a, b); };
    offers_.clear();
    switch (skilType) {
    case Kind::BLESSING:
    case Kind::LEVEL_UP:
        offers_ = DrawOffers(skilType, inGameLevel, CurrentInput(), drawInt, drawFloat);
        // Started beside this routine and not awaited, so a long tip does not hold up the cards.
        StartRoutine(GameTipSetting());
        break;
    case Kind::ANGEL:
        if (qx::UISprite* s = Sprite_Title_.get()) s->color = qx::Color::Bytes(110, 220, 120);
        if (qx::Object* a = Obj_SkeletonAngel_.get()) a->SetActive(true);
        if (qx::Object* g = GridSort_.get()) g->setLocalPosition({0, 175});
        SetBoth(Label_PopUp_PalyingSkill_Title_, td->GAME_ANGEL_TITLE);
        SetText(Label_Popup_PlayingSkill_NewSkill_, td->GAME_ANGEL_BLESSING);
        offers_.push_back(DB_Skill::Angel_Left_Skill());
        offers_.push_back(DB_Skill::Angel_Right_Skill());
        StartRoutine(GameTipSetting());
        break;
    case Kind::DEVIL: {
        if (qx::UISprite* s = Sprite_Title_.get()) s->color = qx::Color::Bytes(230, 60, 60);
        if (qx::Object* d = Obj_SkeletonDevil_.get()) d->SetActive(true);
        if (qx::Object* b = Obj_Devil_Btn_.get()) b->SetActive(true);
        if (qx::Object* g = GridSort_.get()) g->setLocalPosition({0, 150});
        SetBoth(Label_PopUp_PalyingSkill_Title_, td->GAME_DEVIL_TITLE);
        SetText(Label_Popup_PlayingSkill_NewSkill_, td->GAME_DEVIL_DEAL);
        // This figure is only for the label. The hit points are taken in Devil_Ok, after the
        // player agrees.
        const int cut = DevilHpCut(DB_Skill::DEVIL_SKILL_HP_MINUS, p->Equip_Item_Ball_Devil_Skill_HP_Minus(), p->FinalMaxHP());
        SetText(Label_Devil_HP_Decrease_, td->GAME_DEVIL_HP_DECREASE + "[ff0000]-" + std::to_string(cut));
        SetText(Label_Devil_Ok_, td->GAME_DEVIL_OK);
        SetText(Label_Devil_Cancle_, td->GAME_DEVIL_DENIAL);
        offers_.push_back(DB_Skill::Devil_Left_Skill());
        break;
    }
    }

    skillUpgradeList_.clear();
    for (size_t i = 0; i < offers_.size(); ++i) {
        SC_Skill_Upgrade* card = MakeCard(static_cast<int>(i));
        // A card that could not be made keeps its empty place, so index i means the same offer
        // here and in offers_ during the reveal.
        skillUpgradeList_.emplace_back(card);
        if (!card) continue;
        if (skilType == Kind::ANGEL) {
            card->Init(offers_[i], DB_Skill::GetSkillType::ANGEL, 1);
        } else if (skilType == Kind::DEVIL) {
            // The devil's card is for show; the bargain is settled by the two buttons below it.
            card->SetTouchable(false);
            card->Init(offers_[i], DB_Skill::GetSkillType::DEVIL, 1);
        } else {
            // Hidden until the reveal loop reaches it.
            card->object()->SetActive(false);
        }
    }
    Lay(skillUpgradeList_, 210.0f);

    if (skilType == Kind::ANGEL || skilType == Kind::DEVIL) {
        // Angel cards answer to the number keys at once. For the devil the flag stays false, since
        // Update handles that kind before looking at it.
        cardsReady_ = skilType == Kind::ANGEL;
        BlockTouches(false);
        co_await qx::NextFrame();
        co_return;
    }
    for (size_t i = 0; i < skillUpgradeList_.size(); ++i) {
        SC_Skill_Upgrade* card = skillUpgradeList_[i].get();
        if (!card) continue;
        // Cards start 0.2 seconds apart and a further 1.2 seconds follow the last gap. Three cards
        // can therefore be touched after 3 * 0.2 + 1.2 = 1.8 seconds, two after 1.6.
        card->object()->SetActive(true);
        card->SetTouchable(false);
        card->Init(offers_[i], DB_Skill::GetSkillType::LEVEL_UP, 10);
        co_await qx::WaitSeconds(0.2f);
        if (!self) co_return;
    }
    co_await qx::WaitSeconds(1.2f);
    if (!self) co_return;
    // A card destroyed while the reel turned is simply left out.
    for (auto& ref : skillUpgradeList_)
        if (SC_Skill_Upgrade* card = ref.get()) card->SetTouchable(true);
    // Set only after the cards have become touchable, because the keyboard and the bot take it as
    // leave to click.
    cardsReady_ = true;
    BlockTouches(false);
    co_await qx::NextFrame();
}

qx::Routine PopUp_PlayingSkill::GameTipSetting() {
    TD* td = TD::Ins();
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    const int count = td->GAME_TIPS.Length();
    // With no tips in the table the label simply stays empty and no random number is drawn.
    const std::string tip = count > 0 ? td->GAME_TIPS[p->RandomSeedPlay(0, count)] : std::string();
    sb_.clear();
    SetText(Label_Tips_, sb_);
    // One character (a whole UTF-8 sequence) at a time; spaces come without a pause.
    for (size_t i = 0; i < tip.size();) {
        // The lead byte gives the length: "a" (0x61) is one byte, "é" (0xC3 0xA9) is two. Cutting
        // inside a sequence would put broken text on the label for a moment. substr stops at the
        // end of the string, so a cut-off last sequence cannot read past it.
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(tip[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        const std::string ch = tip.substr(i, len);
        i += len;
        sb_ += ch;
        SetText(Label_Tips_, sb_);
        if (ch != " ") co_await qx::WaitSeconds(0.033f);
    }
}

void PopUp_PlayingSkill::Devil_Ok() {
    // Ignores a press that arrives for another kind of offer or after the popup has closed, so the
    // cut is not applied outside a bargain. Devil_Cancle has the same guard.
    if (kind_ != Kind::DEVIL || !object()->activeInHierarchy()) return;
    if (SC_PlayData* pd = runStats(scene())) pd->DevilSkillLearn_SubHPMax();
    if (!skillUpgradeList_.empty())
        if (SC_Skill_Upgrade* card = skillUpgradeList_[0].get()) card->InGameSkillUpagrade(DB_Skill::GetSkillType::DEVIL);
}

void PopUp_PlayingSkill::Devil_Cancle() {
    if (kind_ != Kind::DEVIL || !object()->activeInHierarchy()) return;
    // The popup goes before the checks: the level-up check opens its choice in this same popup,
    // which must stay open.
    object()->SetActive(false);
    // The checks run from left to right and stop at the first that answers true, so a roulette
    // keeps the level-up and merchant checks from running. Only if all three answer false, or
    // there is no director, is the lever called.
    UIManagerPlay* ui = director(scene());
    if (!ui || (!ui->ISRandomRoulletteCheck() && !ui->ISLevelupUpCehck() && !ui->ISBlackMerchantCheck()))
        if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->ComeIn_EvelatorLever(2);
}

void PopUp_PlayingSkill::Dismiss() { object()->SetActive(false); }

void PopUp_PlayingSkill::Update() {
    const qx::Input& in = qx::Input::Of(scene());
    if (kind_ == Kind::DEVIL) {
        // Agreeing is tested first, so it wins if both answers are pressed in the same frame. The
        // return below keeps the number keys out of the bargain.
        if (in.GetKeyDown(qx::Key::Enter) || in.GetKeyDown(qx::Key::Y)) qx::UI::PressByName(scene(), "Button_Devil_Ok");
        else if (in.backPressed() || in.GetKeyDown(qx::Key::N)) qx::UI::PressByName(scene(), "Button_Devil_Cancle");
        return;
    }
    if (!cardsReady_) return;
    static constexpr qx::Key kKeys[3] = {qx::Key::Num1, qx::Key::Num2, qx::Key::Num3};
    for (size_t i = 0; i < skillUpgradeList_.size() && i < 3; ++i)
        if (in.GetKeyDown(kKeys[i]))
            if (SC_Skill_Upgrade* c = skillUpgradeList_[i].get()) {
                // Goes through the ordinary click, so a key and a touch take the same path. The
                // return matters because a click may close the offer and empty the list being
                // walked.
                qx::UI::Click(c->object());
                return;
            }
}

// ---- the run's calls and the bot's hands ----------------------------------------------------------

bool PopUp_PlayingSkill::Open(int chapter, Kind kind, int inGameLevel) {
    PopUp_PlayingSkill* p = Ins();
    if (!p) return false;
    // The routine runs on the popup, so its object is on before it starts.
    p->Dismiss();
    // Switching off and on again sends an offer that is still open through OnDisable, so its
    // routines, cards and touch block are gone before the new one begins.
    p->object()->SetActive(true);
    p->StartRoutine(p->ShowLevelUpPlayingSkill(chapter, kind, inGameLevel));
    return true;
}

namespace {

// The bot's order of preference: more bullets and balls first, then damage, then the rest in
// catalogue order.
int Preference(SKILL s) {
    // Lower is better, and the result is the place in this list: ADD_BULLET gives 0 and POTION 12.
    // A skill not listed gives 100 plus its own value, which puts it behind all of these.
    static constexpr SKILL kOrder[] = {DB_Skill::ADD_BULLET,      DB_Skill::CONTINUOUS_FIRING, DB_Skill::BALL_ADD_BULLET,
                                       DB_Skill::BALL_DOUBLE_BULLET, DB_Skill::ATTACK_2,         DB_Skill::ATTACK_1,
                                       DB_Skill::CRITICAL_2,      DB_Skill::CRITICAL_1,        DB_Skill::VITALITY,
                                       DB_Skill::SHIELD,          DB_Skill::RESURRECTION,      DB_Skill::ANGEL_RECOVERY,
                                       DB_Skill::POTION};
    for (size_t i = 0; i < std::size(kOrder); ++i)
        if (kOrder[i] == s) return static_cast<int>(i);
    return 100 + static_cast<int>(s);
}

bool BotPicks(qx::Scene& scene) {
    // Asks for the service without building it, so looking for an offer never creates the popup.
    PopUp_PlayingSkill* p = scene.service<PopUp_PlayingSkill>();
    if (!p || !p->object()->activeInHierarchy()) return false;
    if (p->OfferKind() == Kind::DEVIL) {
        // The bargain is taken while the hero stands at more than half of its hit points.
        SC_PlayData* pd = SC_PlayData::Ins();
        // Doubling the hit points avoids the rounding of a halved maximum: with 100 at most, 51
        // accepts and 50 declines.
        const bool take = pd && pd->HP_MAX > 0 && pd->HP() * 2 > pd->HP_MAX;
        qx::UI::PressByName(scene, take ? "Button_Devil_Ok" : "Button_Devil_Cancle");
        return true;
    }
    if (!p->CardsReady()) return true;  // the reel still turns: wait with the screen in hand
    SC_Skill_Upgrade* best = nullptr;
    for (auto& ref : p->Cards()) {
        SC_Skill_Upgrade* c = ref.get();
        // A card without skills must be passed over here, since the comparison below reads its
        // first skill.
        if (!c || !c->touchable() || c->SkillCheck().empty()) continue;
        // The comparison is strict, so of two equally good cards the earlier one is kept.
        if (!best || Preference(c->SkillCheck()[0]) < Preference(best->SkillCheck()[0])) best = c;
    }
    if (best) qx::UI::Click(best->object());
    return true;
}
const botmenus::Registration kBot(BotPicks);
}  // namespace
