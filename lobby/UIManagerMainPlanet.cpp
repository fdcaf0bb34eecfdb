/*
 * Ties the chapter carousel, the home panel and the season-pass banner to the player profile. Init
 * fills all three and primes the change detection. After that, Drag and Step only move the
 * carousel, and LateUpdate turns its new x into a choice and repaints through ChapterPlanetSelect.
 * The choice under browsing lives in selectedChapter_ and reaches the profile only through
 * ChapterSelect_OK; MainPlanetInit reads it back from there. Scene references are tested before
 * use, so a panel without some of its parts still works.
 */
#include "lobby/UIManagerMainPlanet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/HXConfig.h"
#include "core/GControl.h"
#include "core/SCGlobal.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {
const qx::Color kGrey = qx::Color::Bytes(128, 128, 128);

// Gives nullptr for a missing table, a negative index or one past the end, so callers need a
// single null test in place of their own range checks.
const Chapter* ChapterAt(int i) {
    DB_Chapter* c = DB_Chapter::Ins();
    if (!c || i < 0 || i >= static_cast<int>(c->CHAPTER().size())) return nullptr;
    return &c->CHAPTER()[i];
}
}  // namespace

// Its object may be switched off (a hidden panel): the lookup finds it all the same.
UIManagerMainPlanet* UIManagerMainPlanet::Ins() { return qx::FindService<UIManagerMainPlanet>(); }
void UIManagerMainPlanet::Awake() { scene().setService(this); }
void UIManagerMainPlanet::OnDestroy() {
    // Clears the entry only if it is still this object; a successor that has registered in the
    // meantime keeps its place.
    if (scene().service<UIManagerMainPlanet>() == this) scene().setService<UIManagerMainPlanet>(nullptr);
}
void UIManagerMainPlanet::Digest(uint64_t& h) const {
    // Only the two chapter indices enter the hash; the carousel's x and the star's timer don't
    // affect it.
    qx::DigestValue(h, selectedChapter_);
    qx::DigestValue(h, beforeSelectChapter_);
}

void UIManagerMainPlanet::Array_Label_Setting(const std::vector<qx::Ref<qx::UILabel>>& labels, const std::string& text) {
    for (const auto& l : labels)
        if (qx::UILabel* label = l.get()) label->setText(text);
}

bool UIManagerMainPlanet::IsOpen(int chapter) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    const Chapter* c = ChapterAt(chapter);
    // The profile's open chapter is a zero-based index and counts as open itself: with 2, chapters
    // 0 to 2 pass this test, and each must still be OPENABLE in the table.
    return p && c && chapter <= p->getOpenChapter() && c->chapterStatus() == ChapterStatus::OPENABLE;
}

int UIManagerMainPlanet::ChoiceAt(float x, int planets) {
    int choice = -1;
    for (int k = 0; k < planets; ++k) {
        // Planet 0 has a window 100 wide; the later ones are 500 wide and reach from 50 left of
        // their centre to 450 right of it. Planet 1 holds -550 to -50, so x = -300 gives 1 and x =
        // -600 gives 2. The bounds are exclusive: exactly -50 gives -1, as does 60.
        const bool inside = k == 0 ? (x > -50.0f && x < 50.0f)
                                   : (x > -(kPlanetSpacing * k + 50.0f) && x < -(kPlanetSpacing * k - 450.0f));
        if (inside) choice = k;
    }
    return choice;
}

// Puts the carousel back on the profile's chapter, dropping any browsing: chapter 2 sits at x =
// -1000. Without a profile it stays where it is.
void UIManagerMainPlanet::PanelPalnetSelectReposition() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    if (qx::Object* carousel = planetSelectTrs_.get())
        carousel->setLocalPosition({-kPlanetSpacing * static_cast<float>(p->getSelectedChapter()), 0});
}

void UIManagerMainPlanet::Step(int direction) {
    qx::Object* carousel = planetSelectTrs_.get();
    if (!carousel) return;
    const int planets = static_cast<int>(Sprite_Chapter_Planets_.size());
    // Rounds to the nearest planet before adding the direction, so a step taken in mid-drag still
    // ends on a planet's centre. At x = -620 the nearest is 1 (1.24 rounded), and a step of +1
    // goes to 2, x = -1000. The selection itself isn't touched here; LateUpdate sees the move.
    int at = std::lround(-carousel->localPosition().x / kPlanetSpacing) + direction;
    if (at < 0) at = 0;
    if (at > planets - 1) at = planets - 1;
    carousel->setLocalPosition({-kPlanetSpacing * static_cast<float>(at), 0});
}

void UIManagerMainPlanet::Drag(float dx) {
    qx::Object* carousel = planetSelectTrs_.get();
    if (!carousel) return;
    // The drag may overshoot by 60. With four planets x runs from -1560 to 60; the last 10 units
    // at either end lie outside the windows of ChoiceAt, so the choice holds there.
    const float minX = -kPlanetSpacing * static_cast<float>(Sprite_Chapter_Planets_.size() - 1) - 60.0f;
    const float x = std::clamp(carousel->localPosition().x + dx, minX, 60.0f);
    carousel->setLocalPosition({x, 0});
}

void UIManagerMainPlanet::LateUpdate() {
    // The star's bounce: out and back, easing out at the top, after a short rest.
    if (qx::Object* star = Obj_BattlePass_Get_Star_.get(); star && star->activeInHierarchy()) {
        // The timer starts from zero in Init, so the 0.2 rest comes once and not between bounces.
        // It advances only while the star is active in the hierarchy.
        starTime_ += GControl::deltaTime_UI();
        float t = starTime_ - 0.2f;
        float y = 0.0f;
        if (t > 0.0f && starBounceSeconds_ > 0.0f) {
            // One full bounce takes two phases: u climbs from 0 to 1, then falls back. With a
            // height of 10 and one second each way, starTime_ = 0.7 gives t = 0.5, u = 0.5 and y =
            // 7.5. The test above also keeps a zero duration out of the division.
            float phase = std::fmod(t / starBounceSeconds_, 2.0f);
            float u = phase <= 1.0f ? phase : 2.0f - phase;
            y = starBounceHeight_ * (1.0f - (1.0f - u) * (1.0f - u));
        }
        star->setLocalPosition({203.0f, y});
    }
    qx::Object* carousel = planetSelectTrs_.get();
    if (!carousel) return;
    qx::Vec2 pos = carousel->localPosition();
    if (pos.x == beforePos_.x && pos.y == beforePos_.y) return;
    int choice = ChoiceAt(pos.x, static_cast<int>(Sprite_Chapter_Planets_.size()));
    // Between windows the last choice stands. beforePos_ is stored only with a new choice, so a
    // carousel resting elsewhere in the same window is looked up again each frame, without a
    // repaint.
    if (choice < 0 || choice == beforeSelectChapter_) return;
    ChapterPlanetSelect(choice);
    beforeSelectChapter_ = choice;
    beforePos_ = pos;
}

// Repaints the carousel for a chapter without moving it or saving anything; the caller sees to
// beforeSelectChapter_ and beforePos_.
void UIManagerMainPlanet::ChapterPlanetSelect(int chapter) {
    selectedChapter_ = chapter;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    // Without a profile only chapter 0 can show as unlocked.
    const int opened = p ? p->getOpenChapter() : 0;
    for (size_t i = 0; i < Sprite_Chapter_Planets_.size(); ++i) {
        const Chapter* c = ChapterAt(static_cast<int>(i));
        // A planet with no table row counts as locked. With opened = 1, planets 0 and 1 keep their
        // own colour unless they are still DEVELOPING, and planet 2 is grey.
        const bool locked = static_cast<int>(i) > opened || !c || c->chapterStatus() == ChapterStatus::DEVELOPING;
        const qx::Color own = i < planetColors_.size() ? planetColors_[i] : qx::Color::White();
        if (qx::UISprite* s = Sprite_Chapter_Planets_[i].get()) s->color = locked ? kGrey : own;
        if (i < Obj_ChapterLock_.size())
            if (qx::Object* lock = Obj_ChapterLock_[i].get()) lock->SetActive(locked);
        if (locked)
            if (qx::UISprite* soon = Sprite_Chapter_Planet_CommingSoon_.get()) soon->color = kGrey;
    }
    if (qx::Object* b = Button_Planet_Select_.get()) b->SetActive(IsOpen(chapter));
    TD* td = TD::Ins();
    const Chapter* c = ChapterAt(chapter);
    // The chapter's table row must exist before its index is used on the text lists below;
    // otherwise the labels keep their former text.
    if (!td || !c) return;
    Array_Label_Setting(Label_Chapter_Planet_Select_Title_, std::to_string(chapter + 1) + ". " + td->CHAPTER_PLANETS[chapter]);
    Array_Label_Setting(Label_Chapter_Planet_StageInfomation_, td->CHAPTER_STAGE + std::to_string(c->stageCnt()));
    Array_Label_Setting(Label_Chapter_Planet_Infomation_, c->chapterStatus() == ChapterStatus::DEVELOPING
                                                             ? td->CHAPTER_DEVELOPING
                                                             : td->CHAPTER_PLANETS_INFOMATION[chapter]);
}

// Takes the chapter from the profile and overwrites selectedChapter_ with it, so a new choice must
// be saved before this runs.
void UIManagerMainPlanet::MainPlanetInit() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    if (!p || !td) return;
    selectedChapter_ = p->getSelectedChapter();
    const Chapter* c = ChapterAt(selectedChapter_);
    Array_Label_Setting(Label_Chapter_Planet_Main_Title_,
                        std::to_string(selectedChapter_ + 1) + ". " + td->CHAPTER_PLANETS[selectedChapter_]);
    if (c)
        Array_Label_Setting(Label_Chapter_Planet_Main_TopStageClear_, std::to_string(p->GetSelectChapterClearStage(selectedChapter_)) +
                                                                         "/" + std::to_string(c->stageCnt()));
    for (size_t i = 0; i < Chapter_Planets_.size(); ++i)
        if (qx::Object* o = Chapter_Planets_[i].get()) o->SetActive(static_cast<int>(i) == selectedChapter_);
}

void UIManagerMainPlanet::ChapterSelect_OK() {
    if (!IsOpen(selectedChapter_)) return;  // the button is hidden then; a press by name is refused too
    // Saved first, because both calls below read the chapter back from the profile.
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->setSelectedChapter(selectedChapter_);
    MainPlanetInit();
    ChapterPlanet_Exit();
}

void UIManagerMainPlanet::ChapterPlanet_Exit() {
    PanelPalnetSelectReposition();
    if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressTabButton_Planet();
}

void UIManagerMainPlanet::bannerTint(bool grey) {
    // Recorded before the banner is looked up, so bannerGrey() tells the requested state even
    // without a banner object.
    bannerGrey_ = grey;
    qx::Object* banner = Obj_BattlePass_.get();
    if (!banner) return;
    const qx::Color c = grey ? kGrey : qx::Color::White();
    // Walks the whole subtree with its own stack. Each sprite and label gets new red, green and
    // blue but keeps its alpha, so faded parts stay faded. A colour of their own would not survive
    // either mode.
    std::vector<qx::Object*> todo{banner};
    while (!todo.empty()) {
        qx::Object* o = todo.back();
        todo.pop_back();
        if (auto* s = o->GetComponent<qx::UISprite>()) s->color = qx::Color{c.r, c.g, c.b, s->color.a};
        // The texts stay light on the dimmed banner, so it still says what it is.
        const float ink = grey ? 0.88f : 1.0f;
        if (auto* l = o->GetComponent<qx::UILabel>()) l->color = qx::Color{ink, ink, ink, l->color.a};
        for (qx::Object* child : o->children()) todo.push_back(child);
    }
}

void UIManagerMainPlanet::Init() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    SCGlobal* g = SCGlobal::Ins();
    // Shared by the exits of Init, so the planets are set up even when the banner can't be filled.
    // Storing the chapter and position here keeps the next LateUpdate from taking the
    // repositioning for a player's move.
    auto panels = [this, p] {
        PanelPalnetSelectReposition();
        int chapter = p ? p->getSelectedChapter() : 0;
        ChapterPlanetSelect(chapter);
        beforeSelectChapter_ = chapter;
        if (qx::Object* carousel = planetSelectTrs_.get()) beforePos_ = carousel->localPosition();
        MainPlanetInit();
    };
    if (!p || !td) return panels();
    if (qx::Object* banner = Obj_BattlePass_.get()) banner->SetActive(p->getTutorialRewardCount() > 13);
    // Both effects go off before the early returns, so a glow from an earlier Init can't outlast
    // the season; only a waiting reward turns them on again.
    if (qx::Object* o = Obj_BattlePass_Get_Effect_.get()) o->SetActive(false);
    if (qx::Object* o = Obj_BattlePass_BG_GET_Effect_.get()) o->SetActive(false);
    auto label = [](const qx::Ref<qx::UILabel>& ref, const std::string& text) {
        if (qx::UILabel* l = ref.get()) l->setText(text);
    };
    // The season counts as running only with a connected time server and a clock still before the
    // pass's end time; otherwise the banner turns grey and the prices and level aren't refreshed.
    if (HXServerAction::TIME_SERVER_STATUS() != HXConfig::SERVER_TIME_CONNECTED || !g ||
        g->getTimeNowSec() >= p->getBattlePassTimeRemaining()) {
        label(Label_BattlePass_Season_, td->BATTLE_PASS_PAID);
        bannerTint(true);
        return panels();
    }
    const auto* freeList = DB_ItemRewards::GET_ITEM_BATTLE_PASS_FREE_LIST();
    if (!freeList) return panels();
    const int level = p->getBattlePassLevel();
    float progress = 1.0f;
    // The top level is one past the list: with 30 entries, level 30 still shows its number and
    // progress, and 31 shows MAX with a full bar.
    if (level > static_cast<int>(freeList->size())) {
        label(Label_BattlePass_Level_, "[b]MAX");
        label(Label_BattlePass_Exp_Percent_, "100%");
    } else {
        label(Label_BattlePass_Level_, "[b]" + std::to_string(level));
        // A level's kills never read as zero here: the profile stands in the default for it.
        const int perLevel = DB_PlayerGameData::getBattlePassLevelUpKills();
        // Only the kills since the last full level count: with 10 per level, 23 kills give 3 / 10,
        // shown as 30.0%.
        progress = static_cast<float>(p->getBattlePassKillCount() % perLevel) / static_cast<float>(perLevel);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f%%", progress * 100.0f);
        label(Label_BattlePass_Exp_Percent_, buf);
    }
    if (auto* s = Slider_BattlePass_Exp_.get()) s->setValue(progress);
    std::string season = td->SEASON;
    if (size_t at = season.find("{0}"); at != std::string::npos)
        season.replace(at, 3, std::to_string(p->getBattlePassSeasonNo()));
    label(Label_BattlePass_Season_, "[b]" + season);
    label(Label_BattlePass_Buy_Button_, td->BATTLE_PASS_BUY_BUTTON);
    label(Label_BattlePass_Buy_, td->BATTLE_PASS_BUY);
    label(Label_BattlePass_Buy_Infomation_, td->BATTLE_PASS_INFOMATION);
    label(Label_BattlePass_Price_Discount_, TD::GetPriceString(HXConfig::BATTLE_PASS_DISCOUNT_PRICE));
    label(Label_BattlePass_Price_, TD::GetPriceString(HXConfig::BATTLE_PASS_BASE_PRICE));
    bannerTint(false);
    // The two reward tracks are claimed separately, and the paid one counts only after purchase.
    // At level 5 with free claimed to 5 and paid to 3, a reward waits for a buyer only.
    const bool claimable = p->getBattlePassFreeGetRewardedLevel() < level ||
                           (p->getBattlePassBuy() == HXConfig::BATTLE_PASS_PURCHASED &&
                            p->getBattlePassPaidGetRewardedLevel() < level);
    if (claimable) {
        if (qx::Object* o = Obj_BattlePass_Get_Effect_.get()) o->SetActive(true);
        if (qx::Object* o = Obj_BattlePass_BG_GET_Effect_.get()) o->SetActive(true);
        // The bar keeps showing the percent beside it (a full bar at 0.0 % reads as a fault);
        // the glow and the quick star say that a reward waits.
        starBounceSeconds_ = 0.3f;
        starBounceHeight_ = 25.0f;
    } else {
        starBounceSeconds_ = 1.0f;
        starBounceHeight_ = 10.0f;
    }
    // Restarts the bounce from its rest, so a changed pace doesn't begin in mid-air.
    starTime_ = 0.0f;
    if (qx::Object* star = Obj_BattlePass_Get_Star_.get()) star->setLocalPosition({203.0f, 0.0f});
    panels();
}
