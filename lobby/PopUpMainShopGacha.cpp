/*
 * Runs one box opening, from the charge to the reveal, as a chain of coroutines.
 * OpenGachaOpenProcess starts DoStartGachaProcess, which charges the cost, draws the results,
 * plays the box and then awaits GACHA_1 or GACHA_10 for the reveal. The draw leaves its best grade
 * in revealGrade_, which later tints the glow, the sparks and the rays, so it has to come before
 * the box opens. While isGachaPlaying_ is set, a second start, Back and ReOpen are ignored. The
 * kind to open next is kept in the shop's gachaType, not in this class.
 */
#include "lobby/PopUpMainShopGacha.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/HXManagerSound.h"
#include "core/HXMobileServices.h"
#include "engine/tween/tween.h"
#include "core/OS_Gacha.h"
#include "core/SCGlobal.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/SC_Gacha_Slot.h"
#include "lobby/UIManagerMainShop.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SC_EquipmentItem.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {
constexpr const char* kSoundJump = HXManagerSound::SOUND_GACHA_BOX_OPEN_JUMP;
constexpr const char* kSoundOpen = HXManagerSound::SOUND_GACHA_BOX_OPEN_OPEN;
constexpr const char* kSoundShowUp = HXManagerSound::SOUND_GACHA_BOX_OPEN_SHOWUP;
constexpr const char* kSoundFinish = HXManagerSound::SOUND_GACHA_BOX_OPEN_FINISH;
// The reopen button's price picture at most this tall (units), under the caption.
constexpr int kReopenIconTallest = 36;

// Looked up afresh at each use and possibly null, so callers test the result before touching the
// shop.
UIManagerMainShop* Shop() { return UIManagerMainShop::Ins(); }
}  // namespace

// Builds the whole tree once and leaves it inactive; OpenGachaOpenProcess switches it on. Only the
// glow and the sparks are missing here, as MakeLights adds them at the first opening.
PopUpMainShopGacha* PopUpMainShopGacha::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopUpMainShopGacha", parent, 40);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpMainShopGacha>();
    uibuild::Sprite(scene, "Sprite_BG", o, "bg_gacha", {0, 0}, 720, 1280, 0);
    qx::UISprite* fx = uibuild::Sprite(scene, "ObjSkelectionAnim_Effect_Item_BG", o, "fx_rays", {0, 180}, 620, 620, 1);
    self->ObjSkelectionAnim_Effect_Item_BG_ = fx->object();
    qx::Object* box = uibuild::Node(scene, "ObjSkelectionAnim_Box", o, {0, -40});
    self->ObjSkelectionAnim_Box_ = box;
    self->Sprite_Box_Body_ = uibuild::Sprite(scene, "Box_Body", box, "box_normal_body", {0, 0}, 260, 190, 5);
    self->Sprite_Box_Lid_ = uibuild::Sprite(scene, "Box_Lid", box, "box_normal_lid", {0, 110}, 290, 90, 6);

    qx::Object* one = uibuild::Node(scene, "Obj_Gacha_One", o, {0, 0});
    self->Obj_Gacha_One_ = one;
    self->Label_Item_Grade_ = uibuild::Label(scene, "Label_Item_Grade", one, "", {0, 430}, 40, 10, 640);
    self->Label_Item_Name_ = uibuild::Label(scene, "Label_Item_Name", one, "", {0, 370}, 46, 10, 640);
    self->Sprite_Item_Icon_ = uibuild::Sprite(scene, "Sprite_Item_Icon", one, "main_icon_ball_01", {0, 180}, 150, 150, 10);
    self->Label_Item_Info_ = uibuild::Label(scene, "Label_Item_Info", one, "", {0, -10}, 28, 10, 600);

    qx::Object* ten = uibuild::Node(scene, "Obj_Gacha_Ten", o, {0, 0});
    self->Obj_Gacha_Ten_ = ten;
    self->Label_Gacha_10_Title_ = uibuild::Label(scene, "Label_Gacha_10_Title", ten, "", {0, 520}, 48, 10, 600);
    for (int i = 0; i < 10; ++i) {
        SC_Gacha_Slot* s = SC_Gacha_Slot::Build(scene, ten, i);
        // Four to a row, 160 apart: room for a grade and a name of two lines under each icon
        // in every language ("Fortgeschritten" is one word).
        s->object()->setLocalPosition({-240.0f + 160.0f * static_cast<float>(i % 4), 400.0f - 200.0f * static_cast<float>(i / 4)});
        self->gachaSlots_[static_cast<size_t>(i)] = s;
        // The home is kept because GACHA_10 moves the slot below the box before it flies in. Slot
        // 5, for example, has column 1 and row 1, so its home is (-80, 200).
        self->slotHome_[static_cast<size_t>(i)] = s->object()->localPosition();
    }

    qx::Object* reopen = lobby::MakeButton(scene, "Obj_Button_ReOpen", o, "btn_green", {150, -420}, 280, 110, 30,
                                           [] {
                                               // The handler finds the popup through the shop when
                                               // pressed instead of holding a pointer from build
                                               // time; with no shop or popup the press does
                                               // nothing.
                                               if (UIManagerMainShop* s = Shop())
                                                   if (PopUpMainShopGacha* p = s->popUpMainShopGacha.get()) p->ReOpen();
                                           },
                                           &self->Label_Button_ReOpen_, 30);
    // The caption is lifted to make room for the price line, whose icon and label both sit at -24.
    if (self->Label_Button_ReOpen_) self->Label_Button_ReOpen_->object()->setLocalPosition({0, 18});
    self->Obj_Button_ReOpen_ = reopen;
    self->Sprite_Reopen_Goods_ = uibuild::Sprite(scene, "Sprite_Reopen_Goods", reopen, "main_icon_gem", {-30, -24}, 27, 27, 33);
    self->Label_Button_Reopen_Price_ = uibuild::Label(scene, "Label_Button_Reopen_Price", reopen, "", {20, -24}, 26, 33);
    uibuild::Stroke(self->Label_Button_Reopen_Price_.get());
    qx::Ref<qx::UILabel> back;
    self->Obj_Button_Back_ = lobby::MakeButton(scene, "Obj_Button_Back", o, "btn_blue", {-150, -420}, 240, 110, 30,
                                              [] {
                                                  if (UIManagerMainShop* s = Shop())
                                                      if (PopUpMainShopGacha* p = s->popUpMainShopGacha.get()) p->Back();
                                              },
                                              &back, 34);
    lobby::SetText(back, "[b]" + TD::Ins()->OK);
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

// The flag is raised before the routine starts, because the routine itself clears it when the
// charge is refused. If the routine can't be started, the flag is dropped here, or every later
// opening, Back and ReOpen would be ignored.
void PopUpMainShopGacha::OpenGachaOpenProcess(int TYPE, const AcheiveItem& consumeItem) {
    if (isGachaPlaying_) return;
    // The opening is this panel's own: it shows while its routine runs.
    object()->SetActive(true);
    isGachaPlaying_ = true;
    if (!StartRoutine(DoStartGachaProcess(TYPE, consumeItem))) isGachaPlaying_ = false;
}

void PopUpMainShopGacha::Back() {
    if (isGachaPlaying_) return;
    lobby::PressTabButton_Shop(scene());
}

void PopUpMainShopGacha::ReOpen() {
    if (isGachaPlaying_) return;
    // After a single opening gachaType already holds the kind that GACHA_1 priced on the button,
    // so what is opened matches what was shown. After a ten-pull it is still the ten-pull kind.
    if (UIManagerMainShop* s = Shop()) s->OpenGachaBox(s->gachaType);
}

// Maps an animation name to its tween routine; the track, loop and force arguments have no effect.
// The name is stored first because the follow-up queued by PlayBoxOpen compares against it. An
// unknown name is stored but starts nothing.
void PopUpMainShopGacha::AnimationPlay(int, const std::string& ANIM_NAME, bool, bool) {
    boxAnimation_ = ANIM_NAME;
    if (ANIM_NAME == AName_Box_Idle_) PlayBoxIdle();
    else if (ANIM_NAME == AName_Box_Open_) PlayBoxOpen();
    else if (ANIM_NAME == AName_Box_OpenAfter_) PlayBoxOpenAfter();
}

qx::Color PopUpMainShopGacha::GradeColour(int grade) {
    const TD* td = TD::Ins();
    if (!td || grade < 0 || grade >= static_cast<int>(td->GRADE_COLOR.size())) return qx::Color::White();
    // The tag is "[rrggbb]".
    const std::string& tag = td->GRADE_COLOR[static_cast<size_t>(grade)];
    // Eight characters are two brackets and six hex digits: "[ff8000]" gives 0xff8000, which the
    // shifts split into 255, 128 and 0. A tag of another length falls back to white.
    const unsigned long v = tag.size() == 8 ? std::strtoul(tag.substr(1, 6).c_str(), nullptr, 16) : 0xffffffUL;
    return qx::Color::Bytes(static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff));
}

namespace {
// The box's mouth in the popup's units: where the light and the results come out.
constexpr qx::Vec2 kBoxHome{0, -40}, kLidHome{0, 110}, kMouth{0, 55};

qx::Tween Fade(qx::UIWidget* w, float to, float seconds) {
    return qx::Tween::Fade([w] { return w->alpha(); }, [w](float a) { w->setAlpha(a); }, to, seconds).SetTarget(w->object());
}

// A slow swell and back, for as long as the object stands (the opening's end kills it).
void Breathe(qx::Object* o, float to, float seconds) {
    // The yoyo swings between the scale the object has at the start and the given one, so callers
    // start it only once their own swell has reached 1.
    qx::Tween::Scale(o, to, seconds).SetEase(qx::Ease::InOutSine).SetLoops(-1, qx::LoopType::Yoyo);
}

}  // namespace

qx::Color PopUpMainShopGacha::GradeLight(int grade) {
    const qx::Color c = GradeColour(grade);
    // Each channel moves halfway to 1, so 0.2 becomes 0.6 and nothing falls below 0.5. Alpha is
    // fixed at 1.
    return {0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1.0f};
}

void PopUpMainShopGacha::MakeLights() {
    // glow_ doubles as the mark that the lights exist. A missing box returns before it is set, so
    // the next opening tries again.
    if (glow_) return;
    qx::Object* box = ObjSkelectionAnim_Box_.get();
    if (!box) return;
    // The glow is a child of the box, so it moves and hides with it, and its depth of 4 puts it
    // behind the body at 5. The sparks hang on the popup itself at depth 7, in front of the lid,
    // so hiding the box doesn't hide them.
    qx::UISprite* glow = uibuild::Sprite(scene(), "Sprite_Box_Glow", box, "fx_epic_glow", {0, 90}, 340, 340, 4);
    // Build ran LobbyAtlas::Attach before these sprites existed, so each one is passed to the
    // atlas on its own.
    LobbyAtlas::Fix(glow);
    glow_ = glow->object();
    glow_->SetActive(false);
    for (int i = 0; i < kSparkles; ++i) {
        qx::UISprite* sp = uibuild::Sprite(scene(), "Fx_Sparkle_" + std::to_string(i), object(), "fx_sparkle", kMouth, 96, 96, 7);
        LobbyAtlas::Fix(sp);
        sp->object()->SetActive(false);
        sparkles_[static_cast<size_t>(i)] = sp->object();
    }
}

// Called before the drop, after the reveal and when the popup is disabled. Tweens are killed
// before the pose is set, or a running one would overwrite it on its next step. The endless sway
// and glow loops have no other end than this. Lights not made yet are skipped.
void PopUpMainShopGacha::ResetBox() {
    qx::Object* box = ObjSkelectionAnim_Box_.get();
    qx::Object* lid = Sprite_Box_Lid_ ? Sprite_Box_Lid_->object() : nullptr;
    if (box) {
        qx::Tween::KillAll(box);
        box->setLocalPosition(kBoxHome);
        box->setLocalRotation(0);
        box->setLocalScale({1, 1});
    }
    if (lid) {
        qx::Tween::KillAll(lid);
        lid->setLocalPosition(kLidHome);
        lid->setLocalRotation(0);
    }
    if (qx::Object* g = glow_.get()) {
        qx::Tween::KillAll(g);
        g->SetActive(false);
    }
    for (auto& ref : sparkles_)
        if (qx::Object* sp = ref.get()) {
            qx::Tween::KillAll(sp);
            sp->SetActive(false);
        }
}

void PopUpMainShopGacha::PlayBoxIdle() {
    ResetBox();
    qx::Object* box = ObjSkelectionAnim_Box_.get();
    if (!box) return;
    // It drops in and lands, then rattles harder and harder as something inside wants out;
    // every rattle ends where it began, so the box stands straight when the lid goes.
    box->setLocalPosition({kBoxHome.x, kBoxHome.y + 420});
    // The steps add up to 0.4 + 0.15 + 0.1 + 0.3 = 0.95 seconds, just inside the one second that
    // DoStartGachaProcess waits before opening the lid. A longer idle would be cut off by
    // PlayBoxOpen.
    qx::Sequence seq = qx::Sequence::Create(&scene());
    seq.Append(qx::Tween::MoveLocal(box, kBoxHome, 0.4f).SetEase(qx::Ease::OutBounce));
    seq.Append(qx::Tween::ShakeRotation(box, 0.15f, 5.0f, 18.0f, 0.0f, false));
    seq.AppendInterval(0.1f);
    seq.Append(qx::Tween::ShakeRotation(box, 0.3f, 11.0f, 22.0f, 0.0f, false));
    seq.Join(qx::Tween::ShakePosition(box, 0.3f, {6, 0}, 22.0f, 0.0f, false, false));
    // With the box as its target the sequence falls to KillAll(box), so both ResetBox and
    // PlayBoxOpen can stop it midway.
    seq.SetTarget(box);
}

void PopUpMainShopGacha::PlayBoxOpen() {
    qx::Object* box = ObjSkelectionAnim_Box_.get();
    if (!box) return;
    // Only the box itself is stopped and straightened here; the lid must keep its place, as its
    // flight starts from there.
    qx::Tween::KillAll(box);
    box->setLocalPosition(kBoxHome);
    box->setLocalRotation(0);
    box->setLocalScale({1, 1});
    MakeLights();
    const qx::Color light = GradeLight(revealGrade_);
    // The lid is flung up and off to the side, clear of the results that come out, and the
    // box squashes under the kick.
    if (qx::Object* lid = Sprite_Box_Lid_ ? Sprite_Box_Lid_->object() : nullptr) {
        qx::Tween::KillAll(lid);
        // In box units the lid flies from (0, 110) over (-90, 330) to (-215, 170), turning for the
        // same 0.45 seconds. It stays there until ResetBox puts it back.
        qx::Tween::Path(lid, {{-90, 330}, {-215, 170}}, 0.45f, qx::PathType::CatmullRom, true).SetEase(qx::Ease::OutQuad);
        qx::Tween::RotateLocal(lid, 48.0f, 0.45f).SetEase(qx::Ease::OutQuad);
    }
    qx::Tween::PunchScale(box, {0.2f, -0.2f}, 0.35f, 6.0f, 0.5f);
    // The light of the best grade inside swells out of the box and keeps breathing.
    if (qx::Object* g = glow_.get()) {
        auto* sprite = g->GetComponent<qx::UISprite>();
        sprite->color = light;
        g->SetActive(true);
        g->setLocalScale({0, 0});
        // The breathing starts only when the swell is complete; two scale tweens running at once
        // would fight over the same value.
        qx::Tween::Scale(g, 1.0f, 0.35f).SetEase(qx::Ease::OutBack).OnComplete([g] { Breathe(g, 1.15f, 0.5f); });
    }
    // Sparks of that light burst out all around and fade.
    for (int i = 0; i < kSparkles; ++i) {
        qx::Object* sp = sparkles_[static_cast<size_t>(i)].get();
        if (!sp) continue;
        auto* sprite = sp->GetComponent<qx::UISprite>();
        sprite->color = light;
        sp->SetActive(true);
        sp->setLocalPosition(kMouth);
        sp->setLocalScale({0.3f, 0.3f});
        // Eight sparks 45 degrees apart, with odd ones flying shorter. Spark 0 leaves at 22.5
        // degrees with reach 300 and ends near (277, 170); spark 1 leaves at 67.5 degrees with
        // reach 230 and ends near (88, 267).
        const float angle = (22.5f + 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const float reach = i % 2 ? 230.0f : 300.0f;
        const qx::Vec2 to{kMouth.x + reach * std::cos(angle), kMouth.y + reach * std::sin(angle)};
        qx::Sequence seq = qx::Sequence::Create(&scene());
        seq.Append(qx::Tween::MoveLocal(sp, to, 0.6f).SetEase(qx::Ease::OutCubic));
        seq.Join(qx::Tween::Scale(sp, 1.1f, 0.3f).SetEase(qx::Ease::OutBack));
        // The fade runs from 0.3 to 0.7 seconds and so outlasts the 0.6 second flight; the
        // callback that hides the spark comes after both.
        seq.Insert(0.3f, Fade(sprite, 0.0f, 0.4f));
        seq.AppendCallback([sp] { sp->SetActive(false); });
        seq.SetTarget(sp);
    }
    // The open box's own loop follows the opening with no pause.
    qx::Ref<PopUpMainShopGacha> self(this);
    qx::Sequence after = qx::Sequence::Create(&scene());
    after.AppendInterval(0.45f);
    after.AppendCallback([self] {
        // By the time this fires the popup may be gone or another animation may have been started,
        // so both are checked before the sway begins. The 0.45 seconds match the lid's flight.
        if (PopUpMainShopGacha* p = self.get(); p && p->boxAnimation_ == p->AName_Box_Open_) p->AnimationPlay(0, p->AName_Box_OpenAfter_, true, false);
    });
    after.SetTarget(box);
}

void PopUpMainShopGacha::PlayBoxOpenAfter() {
    qx::Object* box = ObjSkelectionAnim_Box_.get();
    if (!box) return;
    // Sways from -4 to 4 degrees in 0.7 seconds and back, without end, until ResetBox kills it. It
    // turns only the rotation, which leaves the scale free for SquashBox.
    qx::Tween::RotateLocal(box, 4.0f, 0.7f).SetFrom(-4.0f).SetEase(qx::Ease::InOutSine).SetLoops(-1, qx::LoopType::Yoyo);
}

void PopUpMainShopGacha::SquashBox() {
    qx::Object* box = ObjSkelectionAnim_Box_.get();
    if (!box) return;
    qx::Sequence seq = qx::Sequence::Create(&scene());
    seq.Append(qx::Tween::Scale(box, {1.1f, 0.9f}, 0.1f).SetEase(qx::Ease::InOutElastic));
    seq.AppendInterval(0.1f);
    seq.Append(qx::Tween::Scale(box, {1.0f, 1.0f}, 0.05f).SetEase(qx::Ease::InOutElastic));
    seq.SetTarget(box);
}

void PopUpMainShopGacha::ShowRays() {
    qx::Object* rays = ObjSkelectionAnim_Effect_Item_BG_.get();
    if (!rays) return;
    // The rays may still be breathing from an earlier opening, and that loop would pull against
    // the new swell.
    qx::Tween::KillAll(rays);
    if (auto* sprite = rays->GetComponent<qx::UISprite>()) sprite->color = GradeLight(revealGrade_);
    rays->SetActive(true);
    rays->setLocalScale({0.2f, 0.2f});
    qx::Tween::Scale(rays, 1.0f, 0.4f).SetEase(qx::Ease::OutBack).OnComplete([rays] { Breathe(rays, 1.08f, 0.8f); });
}

void PopUpMainShopGacha::OnDisable() {
    // The loops here never finish by themselves, so switching the popup off has to stop them and
    // leave box and rays in their resting pose for the next opening.
    ResetBox();
    if (qx::Object* rays = ObjSkelectionAnim_Effect_Item_BG_.get()) {
        qx::Tween::KillAll(rays);
        rays->setLocalScale({1, 1});
    }
}

void PopUpMainShopGacha::SetBoxSkin(const std::string& skin) {
    boxSkin_ = skin;
    // Any name other than the premium skin gets the normal art. Body and lid share the base name,
    // so they change as a pair.
    const std::string base = skin == SkinName_Box_Premium_ ? "box_premium" : "box_normal";
    if (Sprite_Box_Body_) Sprite_Box_Body_->setSpriteName(base + "_body");
    if (Sprite_Box_Lid_) Sprite_Box_Lid_->setSpriteName(base + "_lid");
}

// The cost is taken by value, so the coroutine frame owns a copy and doesn't depend on the
// caller's object outliving the call.
qx::Routine PopUpMainShopGacha::DoStartGachaProcess(int TYPE, AcheiveItem consumeItem) {
    // Everything the previous opening revealed is hidden first, since the reveal routines only
    // switch things on.
    for (auto& s : gachaSlots_)
        if (s) s->object()->SetActive(false);
    UIManagerMainShop* shop = Shop();
    if (shop) shop->gachaType = TYPE;
    const int kind = TYPE;
    for (auto* l : {Label_Item_Grade_.get(), Label_Item_Name_.get(), Label_Item_Info_.get()})
        if (l) l->object()->SetActive(false);
    if (Sprite_Item_Icon_) Sprite_Item_Icon_->object()->SetActive(false);
    lobby::SetActive(Obj_Button_ReOpen_, false);
    lobby::SetActive(Obj_Button_Back_, false);
    lobby::SetActive(ObjSkelectionAnim_Effect_Item_BG_, false);
    const bool ten = kind == DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM;
    lobby::SetActive(Obj_Gacha_One_, !ten);
    lobby::SetActive(Obj_Gacha_Ten_, ten);
    // The length is far beyond any opening, so the block in effect lasts until it is dismissed.
    // Each way out has to do that: the refused charge below, GACHA_1 and GACHA_10.
    lobby::TouchBlock(999999.0f);

    // The cost is charged before anything is drawn: a refused charge grants nothing.
    SCGlobal* g = SCGlobal::Ins();
    if (!g || !g->ConsumeItemBuy(consumeItem, true, false, std::nullopt, nullptr)) {
        lobby::DismissTouchBlock();
        // A refusal ends the routine before either reveal runs, so the flag must be cleared here
        // too, or the popup would ignore the next opening.
        isGachaPlaying_ = false;
        lobby::PressTabButton_Shop(scene());
        if (UIManagerMainShop* s = Shop()) s->Init();
        co_return;
    }
    // The results are drawn and written into the still hidden labels and icons now; the animations
    // that follow only uncover them.
    if (ten) GACHA_10_GET_ITEM_INIT(kind);
    else GACHA_GET_ITEM_INIT(kind);

    // Started alongside and not awaited, so the box doesn't wait for the mobile services.
    if (kind == DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE || kind == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_FREE)
        if (HXMobileServices* m = HXMobileServices::Ins()) StartRoutine(m->Init());

    if (auto info = UIManagerMainShop::GachaKind(kind)) SetBoxSkin(info->premium ? SkinName_Box_Premium_ : SkinName_Box_Normal_);
    if (qx::Object* box = ObjSkelectionAnim_Box_.get()) {
        box->setLocalScale({1, 1});
        // The last reveal ended by hiding the box, so it has to be switched on again before the
        // idle drop.
        box->SetActive(true);
    }
    AnimationPlay(0, AName_Box_Idle_, true, false);
    lobby::Sound(kSoundJump, 1.0f);
    co_await qx::WaitSeconds(1.0f);
    AnimationPlay(0, AName_Box_Open_, false, false);
    lobby::Sound(kSoundOpen, 1.0f);
    // Leaves time for the lid's 0.45 seconds and the sparks' 0.7 before the rays come up and the
    // reveal begins.
    co_await qx::WaitSeconds(1.5f);
    ShowRays();
    if (ten) co_await GACHA_10();
    else co_await GACHA_1();
}

void PopUpMainShopGacha::GACHA_GET_ITEM_INIT(int kind) {
    std::shared_ptr<SC_EquipmentItem> item = OS_Gacha::GetGachaItem(kind, true);
    // The grade is cleared first, so a draw without an item lights the box as grade 0 and not with
    // the previous result.
    revealGrade_ = 0;
    if (!item) return;
    revealGrade_ = item->iItemGrade;
    lobby::SetText(Label_Item_Grade_, "[b]" + lobby::GradeColoursOnDark(item->GetItemGrade()));
    lobby::SetText(Label_Item_Name_, "[b]" + lobby::GradeColoursOnDark(item->GetItemName()));
    item->SetUISprite(Sprite_Item_Icon_);
    if (qx::UISprite* s = Sprite_Item_Icon_.get()) {
        LobbyAtlas::Fix(s);
        // The ratio lock is lifted so that MakePixelPerfect can set the picture's own size, from
        // which the ratio is taken. With height then fixed at 150, a 100 by 50 picture becomes 300
        // by 150. The max with 1 keeps an empty size from dividing by zero.
        s->keepAspectRatio = qx::AspectRatioSource::Free;
        s->MakePixelPerfect();
        s->aspectRatio = static_cast<float>(std::max(1, s->width())) / static_cast<float>(std::max(1, s->height()));
        s->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
        s->setHeight(150);
    }
    lobby::SetText(Label_Item_Info_, item->GetItemInfomation());
}

void PopUpMainShopGacha::GACHA_10_GET_ITEM_INIT(int kind) {
    revealGrade_ = 0;
    for (auto& slot : gachaSlots_)
        if (slot) {
            slot->Init(OS_Gacha::GetGachaItem(kind, true));
            // Ten separate draws, one for each slot, with the highest grade kept: grades 1, 3 and
            // 0 leave 3. One rare item is therefore enough to colour the whole opening.
            if (const auto& item = slot->getEquipmentItem()) revealGrade_ = std::max(revealGrade_, item->iItemGrade);
        }
    lobby::SetText(Label_Gacha_10_Title_, "[b]" + TD::Ins()->GAIN);
}

// Reveals in steps of 0.2 seconds: grade, name, icon, then info at 0.8. The box goes at 1.3 and
// the back button comes at 1.5.
qx::Routine PopUpMainShopGacha::GACHA_1() {
    co_await qx::WaitSeconds(0.2f);
    if (Label_Item_Grade_) Label_Item_Grade_->object()->SetActive(true);
    co_await qx::WaitSeconds(0.2f);
    if (Label_Item_Name_) Label_Item_Name_->object()->SetActive(true);
    lobby::Sound(kSoundShowUp);
    co_await qx::WaitSeconds(0.2f);
    if (Sprite_Item_Icon_) {
        // The item rises out of the box's mouth to its place, growing as it comes.
        qx::Object* icon = Sprite_Item_Icon_->object();
        // The resting place is read before the icon is moved to the mouth, as the tween needs it
        // as its goal.
        const qx::Vec2 home = icon->localPosition();
        icon->SetActive(true);
        icon->setLocalPosition(kMouth);
        icon->setLocalScale({0.2f, 0.2f});
        qx::Tween::MoveLocal(icon, home, 0.3f).SetEase(qx::Ease::OutBack);
        qx::Tween::Scale(icon, 1.0f, 0.3f).SetEase(qx::Ease::OutBack);
    }
    co_await qx::WaitSeconds(0.2f);
    if (Label_Item_Info_) Label_Item_Info_->object()->SetActive(true);
    lobby::Sound(kSoundFinish);
    SquashBox();
    co_await qx::WaitSeconds(0.5f);
    ResetBox();
    lobby::SetActive(ObjSkelectionAnim_Box_, false);
    lobby::SetActive(Obj_Button_ReOpen_, true);
    lobby::SetText(Label_Button_ReOpen_, "[b]" + TD::Ins()->MENU_SHOP_TREASURE_BOX_GACHA_REOPEN);
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    UIManagerMainShop* shop = Shop();
    if (shop) {
        // Replaces the kind just opened with the next one in the chain, chosen from it and the
        // keys the player holds. The switch below prices that new kind, and ReOpen later passes
        // the same value on.
        shop->gachaType = UIManagerMainShop::ReopenKind(shop->gachaType, p.getSilverKey(), p.getGoldKey());
        int icon = -1, price = -1;
        switch (shop->gachaType) {
            case DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY: icon = DB_Item::ITEM_TYPE_SILVER_KEY, price = 1; break;
            case DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM: icon = DB_Item::ITEM_TYPE_GEM, price = HXConfig::ITEM_GACHA_NORMAL_PRICE; break;
            case DB_Item::ITEM_TYPE_PRIMIUM_GACHA_KEY: icon = DB_Item::ITEM_TYPE_GOLD_KEY, price = 1; break;
            case DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM: icon = DB_Item::ITEM_TYPE_GEM, price = HXConfig::ITEM_GACHA_PRIMIUM_PRICE; break;
            case DB_Item::ITEM_TYPE_RE_OPEN_NORMAL_GACHA_GEM:
                icon = DB_Item::ITEM_TYPE_GEM, price = HXConfig::ITEM_GACHA_NORMAL_RE_OPEN_PRICE;
                break;
            case DB_Item::ITEM_TYPE_RE_OPEN_PRIMIUM_GACHA_GEM:
                icon = DB_Item::ITEM_TYPE_GEM, price = HXConfig::ITEM_GACHA_PRIMIUM_RE_OPEN_PRICE;
                break;
            case DB_Item::ITEM_TYPE_RE_RE_OPEN_PRIMIUM_GACHA_GEM:
                icon = DB_Item::ITEM_TYPE_GEM, price = HXConfig::ITEM_GACHA_PRIMIUM_RE_RE_OPEN_PRICE;
                break;
            default: break;
        }
        // A kind the switch doesn't list keeps icon at -1, and the button's picture and price are
        // then left as they were.
        if (icon >= 0) {
            lobby::SetItemIcon(Sprite_Reopen_Goods_.get(), icon);
            if (qx::UISprite* s = Sprite_Reopen_Goods_.get()) {
                s->keepAspectRatio = qx::AspectRatioSource::Free;
                s->MakePixelPerfect();
                s->aspectRatio = static_cast<float>(std::max(1, s->width())) / static_cast<float>(std::max(1, s->height()));
                // Here the width leads: a 30 by 60 picture has ratio 0.5, so width 27 makes it 54
                // tall, over the limit of 36, and it is shrunk.
                s->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                s->setWidth(27);
                // A tall picture (a key) keeps to the price's line instead of reaching up
                // into the caption above it.
                if (s->height() > kReopenIconTallest) lobby::FitLongerSide(s, kReopenIconTallest);
            }
            lobby::SetText(Label_Button_Reopen_Price_, "[b]x" + std::to_string(price));
        }
    }
    co_await qx::WaitSeconds(0.2f);
    lobby::SetActive(Obj_Button_Back_, true);
    // The flag falls before the touch block is lifted, so the first press that gets through is not
    // ignored.
    isGachaPlaying_ = false;
    lobby::DismissTouchBlock();
    co_await qx::NextFrame();
}

// Reveals a slot every 0.2 seconds, about two seconds for all ten. A missing slot still takes its
// turn with sound and pause.
qx::Routine PopUpMainShopGacha::GACHA_10() {
    for (size_t k = 0; k < gachaSlots_.size(); ++k) {
        SC_Gacha_Slot* slot = gachaSlots_[k].get();
        lobby::Sound(slot && slot->isEpicGet ? kSoundFinish : kSoundOpen);
        // The first slot comes out without a squash; each later one kicks the box again.
        if (k > 0) SquashBox();
        if (slot) {
            // In from below the box, growing from nothing, to its own place.
            qx::Object* o = slot->object();
            const qx::Vec2 home = slotHome_[k];
            o->SetActive(true);
            o->setLocalPosition({0, -250});
            o->setLocalScale({0, 0});
            qx::Tween::MoveLocal(o, home, 0.2f).SetEase(qx::Ease::InOutBounce);
            qx::Tween::Scale(o, 1.0f, 0.2f).SetEase(qx::Ease::InOutBounce);
        }
        co_await qx::WaitSeconds(0.2f);
    }
    lobby::Sound("UI/Sound_Button_KF - UI Click - 9", 0.1f, 1.5f);
    SquashBox();
    co_await qx::WaitSeconds(0.5f);
    ResetBox();
    lobby::SetActive(ObjSkelectionAnim_Box_, false);
    co_await qx::WaitSeconds(0.5f);
    lobby::SetActive(Obj_Button_Back_, true);
    lobby::SetActive(Obj_Button_ReOpen_, true);
    lobby::SetText(Label_Button_ReOpen_, "[b]" + TD::Ins()->MENU_SHOP_TREASURE_BOX_GACHA_REOPEN);
    lobby::SetItemIcon(Sprite_Reopen_Goods_.get(), DB_Item::ITEM_TYPE_GEM);
    // The ten-pull has no chain of falling prices: gachaType isn't changed, and the button shows
    // the same gem price each time.
    lobby::SetText(Label_Button_Reopen_Price_, "[b]x" + std::to_string(HXConfig::ITEM_GACHA_PRIMIUM_PRICE_10));
    isGachaPlaying_ = false;
    lobby::DismissTouchBlock();
}

// Only the playing flag enters the digest; grade, poses and lights are left out.
void PopUpMainShopGacha::Digest(uint64_t& h) const { qx::DigestValue(h, isGachaPlaying_ ? 1 : 0); }
