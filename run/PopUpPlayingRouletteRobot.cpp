/*
 * Shows the reward wheel, picks the winning slot before the head moves, turns the head to it and
 * grants the reward. Show resets the state, fills the six slots and arms the start button; a press
 * goes straight to RouletteStartGo, or first through a rewarded video on the ad wheel. FixedUpdate
 * then slows the head until it rests, RewardCompensation pays and Exit closes. ROULETTE_STATUS_
 * orders all this, from IDLE through READY, START and STARTED to END, and each step checks it to
 * ignore late or repeated calls. Skills drawn while filling are kept in members, because the
 * payout reads them again.
 */
#include "run/PopUpPlayingRouletteRobot.h"

#include <algorithm>
#include <cmath>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/HXADs.h"
#include "core/HXManagerSound.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "profile/AcheiveItem.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PlayBotMenus.h"
#include "run/SC_RouletteRobot.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

using Type = DB_Roulette::RouletteType;

namespace {
// Without a sound manager the call is silent, so the popup also runs where none was made.
void Play(const char* sound) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(sound);
}
void SetText(const qx::Ref<qx::UILabel>& label, const std::string& text) {
    if (qx::UILabel* l = label.get()) l->setText(text);
}
void SetActive(const qx::ObjRef& ref, bool on) {
    if (qx::Object* o = ref.get()) o->SetActive(on);
}
// A label kept inside its box: the text shrinks rather than spill out (long languages).
qx::UILabel* Fit(qx::UILabel* l, int w, int h) {
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    return l;
}
// The radius at which the slot centres lie, in the same units as the 470 wide disc.
constexpr float kPi = 3.14159265358979f;
constexpr float kSlotRadius = 165.0f;
}  // namespace

// ---- rules -------------------------------------------------------------------------------------

int PopUpPlayingRouletteRobot::SpinSlot(Type type, int& adSpinCount, const DrawInt& draw) {
    // Returns the winning slot, 0 to 5. The ad count is passed in and out: only an ad spin raises
    // it, and the caller has to store it.
    int slot = draw(0, 6);
    if (type == Type::ADVENTISING) {
        // The first three ad spins, counts 0 to 2, end on an odd slot: a draw of 2 becomes 3,
        // while 5 stays 5. This path draws a second time and drops the first value; with a seeded
        // source, removing either draw would shift the results that follow.
        if (adSpinCount <= 2) {
            slot = draw(0, 6);
            if (slot != 1 && slot != 3 && slot != 5) slot += 1;
        }
        adSpinCount += 1;
    }
    // Keeps the slot usable as an index whether or not the source can return its upper bound: a 6
    // becomes 5, and on the forced path 6 goes to 7 and then also to 5.
    return std::clamp(slot, 0, 5);
}

// One fixed update of the turn: two decay steps at once, returning the degrees to add. From a
// power of 100 it returns 198 and leaves 96.04. Summed to rest, the head travels 50 times the
// starting power (1.98 / 0.0396), and RouletteStartGo relies on that factor to hit its slot.
// Changing 0.98 here moves the resting place of every spin.
float PopUpPlayingRouletteRobot::TurnStep(float& power) {
    float turned = power;
    power *= 0.98f;
    turned += power;
    power *= 0.98f;
    return turned;
}

const DB_Roulette::Wheel& PopUpPlayingRouletteRobot::WheelOf(const std::vector<DB_Roulette::Wheel>& table, int chapter) {
    // Wheel 9 also serves chapter indices of 10 and more, at the fill and at the reward alike.
    return DB_Roulette::WheelForChapter(table, chapter);
}

// ---- the popup -----------------------------------------------------------------------------------

PopUpPlayingRouletteRobot* PopUpPlayingRouletteRobot::Ins() {
    // The popup is built at the first request if the scene has none yet.
    return qx::FindOrMakeService<PopUpPlayingRouletteRobot>([](qx::Scene& s) { return Build(s); });
}

// Builds the whole popup in code and leaves it inactive and registered as the scene's service. The
// button callbacks hold the bare component pointer. Texts that Show sets start empty here; the
// cancel label is filled only once, below.
PopUpPlayingRouletteRobot* PopUpPlayingRouletteRobot::Build(qx::Scene& scene) {
    using namespace uibuild;
    // Shares the scene's UI root where there is one, so that a second root is not created.
    qx::UIRoot* root = qx::UIRoot::Of(scene) ? qx::UIRoot::Of(scene) : qx::UIRoot::Create(scene);
    qx::UIPanel* panel = Panel(scene, "PopUpPlayingRouletteRobot", root->object(), 92);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpPlayingRouletteRobot>();

    auto* dim = Sprite(scene, "Dim", o, "white", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.6f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    Sprite(scene, "Frame", o, "panel_frame", {0, 20}, 620, 820, 1);
    Sprite(scene, "Header", o, "panel_header", {0, 380}, 560, 96, 2);
    self->Label_Roullet_Title_ = Fit(Label(scene, "Label_Roullet_Title", o, "", {0, 382}, 40, 3), 520, 80);

    // The wheel: the normal look and the ad look, six sectors of 60 degrees each, slot i centred
    // at 60 x i degrees in the head's turning direction.
    qx::Object* wheel = Node(scene, "Wheel", o, {0, 70});
    qx::Object* normal = Node(scene, "RoulletNormal", wheel);
    Sprite(scene, "Disc", normal, "circle", {0, 0}, 470, 470, 3, qx::Color::Bytes(255, 214, 102));
    Sprite(scene, "Inner", normal, "circle", {0, 0}, 430, 430, 4, qx::Color::Bytes(255, 246, 220));
    self->RoulletNormal_.emplace_back(normal);
    qx::Object* ads = Node(scene, "RoulletAds", wheel);
    Sprite(scene, "Disc", ads, "circle", {0, 0}, 470, 470, 3, qx::Color::Bytes(120, 200, 255));
    Sprite(scene, "Inner", ads, "circle", {0, 0}, 430, 430, 4, qx::Color::Bytes(226, 244, 255));
    self->RoulletAds_.emplace_back(ads);
    for (int i = 0; i < 6; ++i) {
        const float a = (60.0f * static_cast<float>(i)) * kPi / 180.0f;
        // The minus on the sine sends rising indices to the left, anticlockwise from the top. Slot
        // 1, at 60 degrees, lands at about (-143, 82.5).
        const qx::Vec2 at{-kSlotRadius * std::sin(a), kSlotRadius * std::cos(a)};
        qx::Object* slot = Node(scene, "Slot_" + std::to_string(i), wheel, at);
        auto* icon = Sprite(scene, "Sprite_RoulettRewardIcon", slot, "icon_coin", {0, 8}, 54, 54, 6);
        self->Sprite_RoulettRewardIcon_[static_cast<size_t>(i)] = icon;
        auto* value = Fit(Label(scene, "Label_RoulettRewardValue", slot, "", {0, -40}, 24, 7), 100, 32);
        value->color = qx::Color::Bytes(70, 50, 30);
        self->Label_RoulettRewardValue_[static_cast<size_t>(i)] = value;
        // The sector's edge, half-way to the next slot.
        const float e = (60.0f * static_cast<float>(i) + 30.0f) * kPi / 180.0f;
        // A strip 200 long centred at radius 115 reaches from 15 to 215, which is the rim of the
        // 430 wide inner disc.
        Sprite(scene, "Edge_" + std::to_string(i), wheel, "white", {-115.0f * std::sin(e), 115.0f * std::cos(e)}, 4, 200, 5,
               qx::Color::Bytes(200, 150, 70))
            ->object()
            ->setLocalRotation(60.0f * static_cast<float>(i) + 30.0f);
    }
    // Only this node turns; the discs and slots stay still. At angle 0 the pointer shows slot 0.
    qx::Object* head = Node(scene, "RouletteRobotHead", wheel);
    Sprite(scene, "Hub", head, "circle", {0, 0}, 96, 96, 8, qx::Color::Bytes(80, 90, 120));
    Sprite(scene, "Pointer", head, "triangle", {0, 70}, 44, 60, 8, qx::Color::Bytes(230, 70, 70));
    self->RouletteRobotHead_ = head;

    qx::Object* buttons = Node(scene, "Grid_Button", o, {0, -280});
    self->Grid_Button_ = buttons;
    qx::UILabel* startLabel = nullptr;
    auto* start = Button(scene, "Button_Roulette_Start", buttons, "btn_green", {0, 0}, 260, 96, 9,
                         [self] { self->RouletteStart(); }, &startLabel, 34);
    start->object()->AddComponent<qx::UIHitArea>(qx::Vec2{260, 96});
    self->Obj_StartButton_ = start->object();
    self->Label_Roullet_Start_ = Fit(startLabel, 230, 80);
    self->Obj_Ads_ = Sprite(scene, "Obj_Ads", start->object(), "triangle", {-100, 0}, 30, 30, 11)->object();
    self->Obj_Ads_->setLocalRotation(-90.0f);

    qx::Object* okButtons = Node(scene, "Grid_Ok_Button", o, {0, -390});
    self->Grid_Ok_Button_ = okButtons;
    qx::UILabel* cancelLabel = nullptr;
    auto* cancel = Button(scene, "Button_Roulette_Cancle", okButtons, "btn_gray", {-140, 0}, 220, 80, 9,
                          [self] { self->Exit(); }, &cancelLabel, 28);
    cancel->object()->AddComponent<qx::UIHitArea>(qx::Vec2{220, 80});
    self->Obj_Cancle_ = cancel->object();
    Fit(cancelLabel, 200, 64);
    if (TD* td = TD::Ins()) cancelLabel->setText(td->CANCEL);
    qx::UILabel* freeLabel = nullptr;
    // The shortcut to the ad-free offer; its action belongs to the shop.
    auto* free = Button(scene, "Button_Ad_Free", okButtons, "btn_blue", {140, 0}, 220, 80, 9, [] {}, &freeLabel, 22);
    self->Obj_Ad_Button_Free_ = free->object();
    self->Label_Ad_Free_Shortcut_ = Fit(freeLabel, 200, 64);

    // Hidden until Show, which needs the change from inactive to active for OnEnable to run.
    o->SetActive(false);
    scene.setService(self);
    return self;
}

void PopUpPlayingRouletteRobot::Awake() {
    // Registers only when the scene has no such service, so an earlier popup keeps its place.
    if (!scene().service<PopUpPlayingRouletteRobot>()) scene().setService(this);
}

void PopUpPlayingRouletteRobot::OnDestroy() { scene().clearService(this); }

// headAngle_ keeps the full sum of degrees over many turns; only the rotation given to the object
// is wrapped below 360.
void PopUpPlayingRouletteRobot::SetHead(float degrees) {
    headAngle_ = degrees;
    if (qx::Object* h = RouletteRobotHead_.get()) h->setLocalRotation(std::fmod(degrees, 360.0f));
}

void PopUpPlayingRouletteRobot::OnEnable() { SetHead(0.0f); }

void PopUpPlayingRouletteRobot::Show(Type type) {
    if (PlayController* pc = runController(scene())) pc->Controller_Not_Available();
    // A popup opened again starts a new spin.
    ROULETTE_STATUS_ = ROULETTE_IDLE;
    corRouletteProcess_ = nullptr;
    adPending_ = false;
    // Activated before the routines below are started, since they run on this object. OnEnable
    // also puts the head back to 0.
    object()->SetActive(true);
    // Everything optional starts hidden; InitRoulette and ShowStart switch on what this kind of
    // wheel needs.
    for (const qx::ObjRef* r : {&Obj_Ad_Button_Free_, &Obj_Cancle_, &Obj_Ads_, &Obj_StartButton_}) SetActive(*r, false);
    TD* td = TD::Ins();
    SetText(Label_Roullet_Title_, td->GAME_ROULETTE_TITLE);
    SetText(Label_Roullet_Start_, td->GAME_ROULETTE_START);
    SetText(Label_Ad_Free_Shortcut_, td->AD_FREE_ITEM_SHORTCUT);
    rouletteType_ = type;
    StartRoutine(InitRoulette());
    StartRoutine(ShowStart());
}

// Picks the table for the wheel's kind, fills the six slots and, on the ad wheel alone, brings in
// the cancel button after a second.
qx::Routine PopUpPlayingRouletteRobot::InitRoulette() {
    for (auto& r : RoulletNormal_) SetActive(r, false);
    for (auto& r : RoulletAds_) SetActive(r, false);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    switch (rouletteType_) {
    case Type::ADVENTISING:
        rouletteReward_ = DB_Roulette::AdvertisingRoulette(p->getSelectedChapter());
        SetActive(Obj_Ads_, true);
        if (p->getAdFree() == HXConfig::AD_FREE_DONT_PURCHASED) SetActive(Obj_Ad_Button_Free_, true);
        for (auto& r : RoulletAds_) SetActive(r, true);
        break;
    case Type::RANDOM:
        rouletteReward_ = DB_Roulette::RandomRoulette(p->getUserLevel());
        for (auto& r : RoulletNormal_) SetActive(r, true);
        break;
    case Type::STARTING:
        rouletteReward_ = DB_Roulette::StartingRoulette();
        for (auto& r : RoulletNormal_) SetActive(r, true);
        break;
    }
    // Kept for the payout, which must look up the same wheel as the one shown here even if the
    // selected chapter changes meanwhile.
    selectChapter_ = p->getSelectedChapter();
    const DB_Roulette::Wheel& wheel = WheelOf(rouletteReward_, selectChapter_);
    const auto& skillIcons = DB_Skill::SkillIcon();
    // Each entry of the wheel uses the icon and label of the same index, so a wheel may not have
    // more entries than the six slots made in Build.
    for (size_t i = 0; i < wheel.size(); ++i) {
        qx::UISprite* icon = Sprite_RoulettRewardIcon_[i].get();
        auto showSkill = [&](DB_Skill::SKILL_CHECK s) {
            if (!icon) return;
            icon->setAtlas(kSkillAtlas);
            // The range check keeps a value outside the skill list from indexing past the icon
            // table.
            icon->setSpriteName(s >= 0 && s < DB_Skill::END ? skillIcons[static_cast<size_t>(s)] : "");
        };
        auto showEtc = [&](int code) {
            if (!icon) return;
            if (ItemSystem::ItemBase* def = DB_Item::getItemEtc(code)) {
                icon->setAtlas(def->itemAtlas());
                icon->setSpriteName(def->itemIcon());
            }
        };
        switch (wheel[i].rewardType) {
        case DB_Roulette::ROULETTE_REWARD_COIN: showEtc(DB_Item::ITEM_TYPE_COIN); break;
        case DB_Roulette::ROULETTE_REWARD_GEM: showEtc(DB_Item::ITEM_TYPE_GEM); break;
        case DB_Roulette::ROULETTE_REWARD_NORMAL_SKILL:
            // Never empty in a real run; the table's guard only keeps an emptied list safe.
            selectSkill_ = DB_Skill::RouletteNormalSkill(SC_PlayData::InstalledRunState());
            // The draw is stored in a member for RewardCompensation, which grants it instead of
            // drawing again.
            showSkill(selectSkill_);
            break;
        case DB_Roulette::ROULETTE_REWARD_ANGEL_SKILL_LEFT:
            selectAngelLeftSkill_ = DB_Skill::Angel_Left_Skill();
            showSkill(selectAngelLeftSkill_);
            break;
        case DB_Roulette::ROULETTE_REWARD_ANGEL_SKILL_RIGHT:
            selectAngelRightSkill_ = DB_Skill::ANGEL_RECOVERY;
            showSkill(selectAngelRightSkill_);
            break;
        default: break;
        }
        const int amount = static_cast<int>(wheel[i].rewardValue);
        if (qx::UILabel* l = Label_RoulettRewardValue_[i].get()) {
            // An amount of 1 or less shows no number, so a skill worth 1 appears as its icon
            // alone.
            l->object()->SetActive(amount > 1);
            if (amount > 1) l->setText("x" + std::to_string(amount));
        }
        if (icon) {
            // Takes the sprite's natural size first, then scales it to a height of 54 with its
            // proportions kept: 80 by 40 becomes 108 by 54. A height of 0 gives a 54 square
            // instead of a division by zero.
            icon->MakePixelPerfect();
            const int w = icon->width(), h = icon->height();
            icon->setSize(h > 0 ? std::max(1, 54 * w / h) : 54, 54);
        }
    }
    if (rouletteType_ != Type::ADVENTISING) co_return;
    co_await qx::WaitSeconds(1.0f);
    // The state is checked after the wait because the spin may have begun within that second, and
    // a turning wheel must not offer cancel.
    if (ROULETTE_STATUS_ == ROULETTE_READY) SetActive(Obj_Cancle_, true);
}

qx::Routine PopUpPlayingRouletteRobot::ShowStart() {
    SetActive(Obj_StartButton_, true);
    co_await qx::WaitSeconds(0.2f);
    ROULETTE_STATUS_ = ROULETTE_READY;
    SetHead(0.0f);
}

// The start button's action. A free wheel spins at once; the ad wheel only starts the video here,
// and its spin begins when RouletteStartGo is called through the link filled at the end.
void PopUpPlayingRouletteRobot::RouletteStart() {
    if (ROULETTE_STATUS_ != ROULETTE_READY) return;
    if (rouletteType_ == Type::ADVENTISING) {
        // One video per spin: presses while it plays start no second one.
        if (adPending_) return;
        adPending_ = true;
        if (HXADs* ads = HXADs::Ins()) StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::RouletteRobot));
        return;
    }
    RouletteStartGo();
}

// Decides the result and starts the turn. The slot is fixed here, before any movement, and the
// head is then only driven to it.
void PopUpPlayingRouletteRobot::RouletteStartGo() {
    // The ad's grant arrives once; a spin already turning or ended takes none.
    if (ROULETTE_STATUS_ != ROULETTE_READY && ROULETTE_STATUS_ != ROULETTE_IDLE) return;
    adPending_ = false;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    // The other wheels pass a dummy 0, and the stored count is written back for the ad wheel
    // alone.
    int adCount = rouletteType_ == Type::ADVENTISING ? p->getAdvertisingRoulettePlayCount() : 0;
    rewardselectedItemIdex_ = SpinSlot(rouletteType_, adCount, [p](int a, int b) { return p->RandomSeedPlay(a, b); });
    if (rouletteType_ == Type::ADVENTISING) p->setAdvertisingRoulettePlayCount(adCount);
    // The travel is computed from angle 0, so the head must start there.
    SetHead(0.0f);
    // Spreads the stop within the sector: 0.59 times 50 is 29.5 degrees, just inside the 30
    // between a slot's centre and its edge.
    fakeAngle_ = p->RandomSeedPlay(-0.59f, 0.59f);
    // The travel is 50 times this power, so the 360 adds 50 whole turns and does not change where
    // the head stops. A slot angle of 1.2 puts it at 60 degrees, the centre of slot 1. With an
    // offset of 0.5 the power is 361.7 and the travel 18085 degrees: 50 turns and 85 degrees,
    // still in slot 1's sector of 30 to 90.
    roulettePower_ = rewardItemAngle_[static_cast<size_t>(rewardselectedItemIdex_)] + 360.0f + fakeAngle_;
    ROULETTE_STATUS_ = ROULETTE_START;
    for (const qx::ObjRef* r : {&Obj_StartButton_, &Obj_Cancle_, &Obj_Ad_Button_Free_}) SetActive(*r, false);
    corRouletteProcess_ = StartRoutine(RouletteProcess());
}

// Both keys go through the named buttons, so they follow the same checks as a touch. Back works
// only while cancel is showing, which happens on the ad wheel alone.
void PopUpPlayingRouletteRobot::Update() {
    const qx::Input& in = qx::Input::Of(scene());
    if (in.GetKeyDown(qx::Key::Enter)) qx::UI::PressByName(scene(), "Button_Roulette_Start");
    else if (in.backPressed() && Obj_Cancle_ && Obj_Cancle_->activeSelf()) qx::UI::PressByName(scene(), "Button_Roulette_Cancle");
}

void PopUpPlayingRouletteRobot::FixedUpdate() {
    if (ROULETTE_STATUS_ != ROULETTE_START) return;
    SetHead(headAngle_ + TurnStep(roulettePower_));
    // The turn is cut off here with less than half a degree left to travel (50 x 0.01). From a
    // power near 360 this takes about 260 fixed updates.
    if (roulettePower_ < 0.01f) {
        // Set before the routine starts, so the next fixed update returns early and the reward is
        // started once.
        ROULETTE_STATUS_ = ROULETTE_STARTED;
        StartRoutine(RewardCompensation());
    }
}

// The ticking sound of the turn, timed on its own and not by the head's angle. The waits grow from
// 0.1775 to 0.2 seconds as n falls from 15 to 0, about 3 seconds in all.
qx::Routine PopUpPlayingRouletteRobot::RouletteProcess() {
    int n = 16;
    for (int i = 0; i < 16; ++i) {
        n -= 1;
        co_await qx::WaitSeconds(0.2f - 0.0015f * static_cast<float>(n));
        Play("Roulette/sound_roulette_move");
    }
    // Cleared at the end so that Exit does not stop a routine that has already finished.
    corRouletteProcess_ = nullptr;
}

// Pays the slot chosen in RouletteStartGo and then closes the popup. Coins and gems go to the
// run's loot list, skills are raised at once.
qx::Routine PopUpPlayingRouletteRobot::RewardCompensation() {
    Play("UI_New/sound_achievement_complete");
    co_await qx::WaitSeconds(0.2f);
    const Roulette slot = WheelOf(rouletteReward_, selectChapter_)[static_cast<size_t>(rewardselectedItemIdex_)];
    const int amount = static_cast<int>(slot.rewardValue);
    SC_PlayData* pd = runStats(scene());
    // Adds to the entry with the same code, or appends a new one: 100 coins on an entry of 200
    // make it 300. Without run data nothing is recorded.
    auto addLoot = [&](int code) -> int {
        if (!pd) return amount;
        bool found = false;
        int sum = amount;
        for (AcheiveItem& a : pd->playingAcheiveItemList)
            if (a.acheiveItemSubType == code) {
                a.value += amount;
                sum = a.value;
                found = true;
            }
        if (!found) pd->playingAcheiveItemList.emplace_back(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, code, amount);
        return sum;
    };
    switch (slot.rewardType) {
    case DB_Roulette::ROULETTE_REWARD_COIN: {
        addLoot(DB_Item::ITEM_TYPE_COIN);
        break;
    }
    case DB_Roulette::ROULETTE_REWARD_GEM: addLoot(DB_Item::ITEM_TYPE_GEM); break;
    case DB_Roulette::ROULETTE_REWARD_NORMAL_SKILL:
        DB_Skill::SkillUpGrade(selectSkill_, DB_Skill::GetSkillType::RANDOM_ROULLET);
        break;
    case DB_Roulette::ROULETTE_REWARD_ANGEL_SKILL_LEFT:
        DB_Skill::SkillUpGrade(selectAngelLeftSkill_, DB_Skill::GetSkillType::RANDOM_ROULLET);
        break;
    case DB_Roulette::ROULETTE_REWARD_ANGEL_SKILL_RIGHT:
        DB_Skill::SkillUpGrade(selectAngelRightSkill_, DB_Skill::GetSkillType::RANDOM_ROULLET);
        break;
    default: break;
    }
    Exit();
}

// The single way out, for cancel and after the payout alike. The END state makes a second call do
// nothing until Show opens the popup again.
void PopUpPlayingRouletteRobot::Exit() {
    if (ROULETTE_STATUS_ == ROULETTE_END) return;
    ROULETTE_STATUS_ = ROULETTE_END;
    UIManagerPlay* ui = director(scene());
    // When the director's ad roulette check is true, the robot stays and the lever is not called.
    // Without a director both go ahead.
    if (!(ui && ui->ISAdsRoulletteCheck())) {
        if (SC_RouletteRobot* robot = scene().service<SC_RouletteRobot>()) robot->GoOutRobot();
        const bool starting = rouletteType_ == Type::STARTING;
        // The lever comes in only if no further check holds it back. The blessing check counts
        // after the starting wheel alone; the level-up and merchant checks count after every
        // wheel.
        if (!ui || (!(starting && ui->ISBlessingSkillUpCehck()) && !ui->ISLevelupUpCehck() && !ui->ISBlackMerchantCheck()))
            if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->ComeIn_EvelatorLever(1);
    }
    // Saved after the payout, so the loot just added is already in the run's data. A cancelled ad
    // wheel saves too.
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->SavePlayingData(true);
    // The ticks run on their own clock, so any still left when the popup closes are stopped here.
    if (corRouletteProcess_) {
        StopRoutine(corRouletteProcess_);
        corRouletteProcess_ = nullptr;
    }
    object()->SetActive(false);
}

// ---- the run's calls and the bot's hands ----------------------------------------------------------

namespace {
// Lets code that knows only CoreLinks start the spin. The popup is looked up at call time, and
// without a current scene or a popup nothing happens.
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    l.RouletteStartGo = [] {
        qx::Scene* s = qx::Scene::Current();
        if (PopUpPlayingRouletteRobot* p = s ? s->service<PopUpPlayingRouletteRobot>() : nullptr) p->RouletteStartGo();
    };
});

// The bot spins every wheel it is shown, the ad wheel included (the ad stand-in grants).
bool BotSpins(qx::Scene& scene) {
    PopUpPlayingRouletteRobot* p = scene.service<PopUpPlayingRouletteRobot>();
    if (!p || !p->object()->activeInHierarchy()) return false;
    // Skipped while a video is pending, as the state is still READY then and the bot would press
    // again.
    if (p->Status() == PopUpPlayingRouletteRobot::ROULETTE_READY && !p->AdPending()) qx::UI::PressByName(scene, "Button_Roulette_Start");
    // True for as long as the popup is up, also while the wheel turns and there is nothing to
    // press.
    return true;
}
const botmenus::Registration kBot(BotSpins);
}  // namespace
