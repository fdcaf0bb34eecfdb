#include "lobby/PopUpMainShopGacha.h"

#include <cmath>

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

UIManagerMainShop* Shop() { return UIManagerMainShop::Ins(); }
}  // namespace

PopUpMainShopGacha* PopUpMainShopGacha::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopUpMainShopGacha", parent, 40);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpMainShopGacha>();
    uibuild::Sprite(scene, "Sprite_BG", o, "bg_gacha", {0, 0}, 720, 1280, 0);
    qx::UISprite* fx = uibuild::Sprite(scene, "ObjSkelectionAnim_Effect_Item_BG", o, "fx_rays", {0, 180}, 620, 620, 1);
    self->ObjSkelectionAnim_Effect_Item_BG = fx->object();
    qx::Object* box = uibuild::Node(scene, "ObjSkelectionAnim_Box", o, {0, -40});
    self->ObjSkelectionAnim_Box = box;
    self->Sprite_Box_Body = uibuild::Sprite(scene, "Box_Body", box, "box_normal_body", {0, 0}, 260, 190, 5);
    self->Sprite_Box_Lid = uibuild::Sprite(scene, "Box_Lid", box, "box_normal_lid", {0, 110}, 290, 90, 6);

    qx::Object* one = uibuild::Node(scene, "Obj_Gacha_One", o, {0, 0});
    self->Obj_Gacha_One = one;
    self->Label_Item_Grade = uibuild::Label(scene, "Label_Item_Grade", one, "", {0, 430}, 40, 10, 640);
    self->Label_Item_Name = uibuild::Label(scene, "Label_Item_Name", one, "", {0, 370}, 46, 10, 640);
    self->Sprite_Item_Icon = uibuild::Sprite(scene, "Sprite_Item_Icon", one, "main_icon_ball_01", {0, 180}, 150, 150, 10);
    self->Label_Item_Info = uibuild::Label(scene, "Label_Item_Info", one, "", {0, -10}, 28, 10, 600);

    qx::Object* ten = uibuild::Node(scene, "Obj_Gacha_Ten", o, {0, 0});
    self->Obj_Gacha_Ten = ten;
    self->Label_Gacha_10_Title = uibuild::Label(scene, "Label_Gacha_10_Title", ten, "", {0, 520}, 48, 10, 600);
    for (int i = 0; i < 10; ++i) {
        SC_Gacha_Slot* s = SC_Gacha_Slot::Build(scene, ten, i);
        s->object()->setLocalPosition({-260.0f + 130.0f * static_cast<float>(i % 5), 380.0f - 200.0f * static_cast<float>(i / 5)});
        self->gachaSlots[static_cast<size_t>(i)] = s;
        self->slotHome_[static_cast<size_t>(i)] = s->object()->localPosition();
    }

    qx::Object* reopen = lobby::MakeButton(scene, "Obj_Button_ReOpen", o, "btn_green", {150, -420}, 280, 110, 30,
                                           [] {
                                               if (UIManagerMainShop* s = Shop())
                                                   if (PopUpMainShopGacha* p = s->popUpMainShopGacha.get()) p->ReOpen();
                                           },
                                           &self->Label_Button_ReOpen, 30);
    if (self->Label_Button_ReOpen) self->Label_Button_ReOpen->object()->setLocalPosition({0, 18});
    self->Obj_Button_ReOpen = reopen;
    self->Sprite_Reopen_Goods = uibuild::Sprite(scene, "Sprite_Reopen_Goods", reopen, "main_icon_gem", {-30, -24}, 27, 27, 33);
    self->Label_Button_Reopen_Price = uibuild::Label(scene, "Label_Button_Reopen_Price", reopen, "", {20, -24}, 26, 33);
    qx::Ref<qx::UILabel> back;
    self->Obj_Button_Back = lobby::MakeButton(scene, "Obj_Button_Back", o, "btn_blue", {-150, -420}, 240, 110, 30,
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

void PopUpMainShopGacha::OpenGachaOpenProcess(int TYPE, const AcheiveItem& consumeItem) {
    if (isGachaPlaying) return;
    // The opening is this panel's own: it shows while its routine runs.
    object()->SetActive(true);
    isGachaPlaying = true;
    if (!StartRoutine(DoStartGachaProcess(TYPE, consumeItem))) isGachaPlaying = false;
}

void PopUpMainShopGacha::Back() {
    if (isGachaPlaying) return;
    lobby::PressTabButton_Shop(scene());
}

void PopUpMainShopGacha::ReOpen() {
    if (isGachaPlaying) return;
    if (UIManagerMainShop* s = Shop()) s->OpenGachaBox(s->gachaType);
}

void PopUpMainShopGacha::AnimationPlay(int, const std::string& ANIM_NAME, bool, bool) {
    boxAnimation = ANIM_NAME;
    animTime_ = 0.0f;
}

void PopUpMainShopGacha::SetBoxSkin(const std::string& skin) {
    boxSkin = skin;
    const std::string base = skin == SkinName_Box_Premium ? "box_premium" : "box_normal";
    if (Sprite_Box_Body) Sprite_Box_Body->setSpriteName(base + "_body");
    if (Sprite_Box_Lid) Sprite_Box_Lid->setSpriteName(base + "_lid");
}

qx::Routine PopUpMainShopGacha::DoStartGachaProcess(int TYPE, AcheiveItem consumeItem) {
    for (auto& s : gachaSlots)
        if (s) s->object()->SetActive(false);
    UIManagerMainShop* shop = Shop();
    if (shop) shop->gachaType = TYPE;
    const int kind = TYPE;
    for (auto* l : {Label_Item_Grade.get(), Label_Item_Name.get(), Label_Item_Info.get()})
        if (l) l->object()->SetActive(false);
    if (Sprite_Item_Icon) Sprite_Item_Icon->object()->SetActive(false);
    lobby::SetActive(Obj_Button_ReOpen, false);
    lobby::SetActive(Obj_Button_Back, false);
    lobby::SetActive(ObjSkelectionAnim_Effect_Item_BG, false);
    const bool ten = kind == DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM;
    lobby::SetActive(Obj_Gacha_One, !ten);
    lobby::SetActive(Obj_Gacha_Ten, ten);
    lobby::TouchBlock(999999.0f);

    // The cost is charged before anything is drawn: a refused charge grants nothing.
    SCGlobal* g = SCGlobal::Ins();
    if (!g || !g->ConsumeItemBuy(consumeItem, true, false, std::nullopt, nullptr)) {
        lobby::DismissTouchBlock();
        isGachaPlaying = false;
        lobby::PressTabButton_Shop(scene());
        if (UIManagerMainShop* s = Shop()) s->Init();
        co_return;
    }
    if (ten) GACHA_10_GET_ITEM_INIT(kind);
    else GACHA_GET_ITEM_INIT(kind);

    if (kind == DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE || kind == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_FREE)
        if (HXMobileServices* m = HXMobileServices::Ins()) StartRoutine(m->Init());

    if (auto info = UIManagerMainShop::GachaKind(kind)) SetBoxSkin(info->premium ? SkinName_Box_Premium : SkinName_Box_Normal);
    if (qx::Object* box = ObjSkelectionAnim_Box.get()) {
        box->setLocalScale({1, 1});
        box->SetActive(true);
    }
    AnimationPlay(0, AName_Box_Idle, true, false);
    lobby::Sound(kSoundJump, 1.0f);
    co_await qx::WaitSeconds(1.0f);
    AnimationPlay(0, AName_Box_Open, false, false);
    lobby::Sound(kSoundOpen, 1.0f);
    co_await qx::WaitSeconds(1.5f);
    lobby::SetActive(ObjSkelectionAnim_Effect_Item_BG, true);
    if (ten) co_await GACHA_10();
    else co_await GACHA_1();
}

void PopUpMainShopGacha::GACHA_GET_ITEM_INIT(int kind) {
    std::shared_ptr<SC_EquipmentItem> item = OS_Gacha::GetGachaItem(kind, true);
    if (!item) return;
    lobby::SetText(Label_Item_Grade, "[b]" + item->GetItemGrade());
    lobby::SetText(Label_Item_Name, "[b]" + item->GetItemName());
    item->SetUISprite(Sprite_Item_Icon);
    if (qx::UISprite* s = Sprite_Item_Icon.get()) {
        LobbyAtlas::Fix(s);
        s->keepAspectRatio = qx::AspectRatioSource::Free;
        s->MakePixelPerfect();
        s->aspectRatio = static_cast<float>(std::max(1, s->width())) / static_cast<float>(std::max(1, s->height()));
        s->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
        s->setHeight(150);
    }
    lobby::SetText(Label_Item_Info, item->GetItemInfomation());
}

void PopUpMainShopGacha::GACHA_10_GET_ITEM_INIT(int kind) {
    for (auto& slot : gachaSlots)
        if (slot) slot->Init(OS_Gacha::GetGachaItem(kind, true));
    lobby::SetText(Label_Gacha_10_Title, "[b]" + TD::Ins()->GAIN);
}

qx::Routine PopUpMainShopGacha::GACHA_1() {
    co_await qx::WaitSeconds(0.2f);
    if (Label_Item_Grade) Label_Item_Grade->object()->SetActive(true);
    co_await qx::WaitSeconds(0.2f);
    if (Label_Item_Name) Label_Item_Name->object()->SetActive(true);
    lobby::Sound(kSoundShowUp);
    co_await qx::WaitSeconds(0.2f);
    if (Sprite_Item_Icon) Sprite_Item_Icon->object()->SetActive(true);
    co_await qx::WaitSeconds(0.2f);
    if (Label_Item_Info) Label_Item_Info->object()->SetActive(true);
    lobby::Sound(kSoundFinish);
    squash_ = 0.15f;
    co_await qx::WaitSeconds(0.5f);
    lobby::SetActive(ObjSkelectionAnim_Box, false);
    lobby::SetActive(Obj_Button_ReOpen, true);
    lobby::SetText(Label_Button_ReOpen, "[b]" + TD::Ins()->MENU_SHOP_TREASURE_BOX_GACHA_REOPEN);
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    UIManagerMainShop* shop = Shop();
    if (shop) {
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
        if (icon >= 0) {
            lobby::SetItemIcon(Sprite_Reopen_Goods.get(), icon);
            if (qx::UISprite* s = Sprite_Reopen_Goods.get()) {
                s->keepAspectRatio = qx::AspectRatioSource::Free;
                s->MakePixelPerfect();
                s->aspectRatio = static_cast<float>(std::max(1, s->width())) / static_cast<float>(std::max(1, s->height()));
                s->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                s->setWidth(27);
            }
            lobby::SetText(Label_Button_Reopen_Price, "[b]x" + std::to_string(price));
        }
    }
    co_await qx::WaitSeconds(0.2f);
    lobby::SetActive(Obj_Button_Back, true);
    isGachaPlaying = false;
    lobby::DismissTouchBlock();
    co_await qx::NextFrame();
}

qx::Routine PopUpMainShopGacha::GACHA_10() {
    for (size_t k = 0; k < gachaSlots.size(); ++k) {
        SC_Gacha_Slot* slot = gachaSlots[k].get();
        lobby::Sound(slot && slot->isEpicGet ? kSoundFinish : kSoundOpen);
        if (k > 0) squash_ = 0.15f;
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
    squash_ = 0.15f;
    co_await qx::WaitSeconds(0.5f);
    lobby::SetActive(ObjSkelectionAnim_Box, false);
    co_await qx::WaitSeconds(0.5f);
    lobby::SetActive(Obj_Button_Back, true);
    lobby::SetActive(Obj_Button_ReOpen, true);
    lobby::SetText(Label_Button_ReOpen, "[b]" + TD::Ins()->MENU_SHOP_TREASURE_BOX_GACHA_REOPEN);
    lobby::SetItemIcon(Sprite_Reopen_Goods.get(), DB_Item::ITEM_TYPE_GEM);
    lobby::SetText(Label_Button_Reopen_Price, "[b]x" + std::to_string(HXConfig::ITEM_GACHA_PRIMIUM_PRICE_10));
    isGachaPlaying = false;
    lobby::DismissTouchBlock();
}

void PopUpMainShopGacha::Update() {
    // The box's skeleton stand-in: a bob while idle, the lid flung up once it opens, a squash on each reveal.
    const float dt = scene().clock().deltaTime();
    animTime_ += dt;
    qx::Object* box = ObjSkelectionAnim_Box.get();
    if (!box) return;
    float sx = 1, sy = 1;
    if (squash_ > 0) {
        squash_ -= dt;
        sx = 1.1f, sy = 0.9f;
    }
    box->setLocalScale({sx, sy});
    if (qx::UISprite* lid = Sprite_Box_Lid.get()) {
        if (boxAnimation == AName_Box_Idle) {
            box->setLocalPosition({0, -40 + 12.0f * std::sin(animTime_ * 9.0f)});
            lid->object()->setLocalPosition({0, 110});
            lid->object()->setLocalRotation(0);
        } else {
            const float t = std::min(1.0f, animTime_ / 0.4f);
            lid->object()->setLocalPosition({-60.0f * t, 110 + 120.0f * t});
            lid->object()->setLocalRotation(28.0f * t);
        }
    }
}

void PopUpMainShopGacha::Digest(uint64_t& h) const { qx::DigestValue(h, isGachaPlaying ? 1 : 0); }
