/*
 * Draws a few wares from the seeded play stream, sets them out as cards and turns key presses,
 * touches or the play bot's choices into purchases or an exit. ShowMerchantBuyItem rebuilds the
 * card list and settles what each card sells; Reveal switches the cards on a moment later, which
 * makes them work out their prices. Payment and granting belong to the cards, so the popup and the
 * bot follow a sale through the cards' filled, isPurchased and buyBox state. Exit hides the popup
 * and calls in the elevator lever.
 */
#include "run/PopupPlayingBlackMerchant.h"

#include <algorithm>

#include "base/UIBuild.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SC_EquipmentItem.h"
#include "run/PlayBotMenus.h"
#include "run/RunLinks.h"
#include "run/SC_BlackMerchant_Item.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {
// A label kept inside its box: the text shrinks rather than spill out (long languages).
qx::UILabel* Fit(qx::UILabel* l, int w, int h) {
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    return l;
}
}  // namespace

// The number and order of draws shape the result: equipment takes three (kind, grade, code) and a
// consumable two (kind, item), so adding or swapping one changes what a resumed run is offered.
// The upper bound is exclusive, and the clamps hold the index in range even if a draw function
// returns the bound itself. Draws of 2, 3, 1 give kind 2, grade 4, code 1.
PopupPlayingBlackMerchant::Ware PopupPlayingBlackMerchant::DrawWare(const DrawInt& draw) {
    static constexpr int kEtc[7] = {DB_Item::ITEM_TYPE_RESURRECTION_KIT, DB_Item::ITEM_TYPE_SCROLL_WEAPON,
                                    DB_Item::ITEM_TYPE_SCROLL_ARMOR,     DB_Item::ITEM_TYPE_SCROLL_ACCESSORY,
                                    DB_Item::ITEM_TYPE_SCROLL_PET,       DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH,
                                    DB_Item::ITEM_TYPE_SCROLL_BALL};
    Ware w;
    w.kind = std::clamp(draw(0, 7), 0, 6);
    if (w.kind <= 5) {
        const int g = draw(1, 4);
        w.code = draw(1, 5);
        // Never grade 3: a draw of 3 builds an epic.
        w.grade = g == 3 ? 4 : g;
    } else {
        // The second draw is a position in kEtc, not an item code: a draw of 0 yields the
        // resurrection kit.
        w.etcId = kEtc[std::clamp(draw(0, 7), 0, 6)];
    }
    return w;
}

PopupPlayingBlackMerchant* PopupPlayingBlackMerchant::Ins() {
    return qx::FindOrMakeService<PopupPlayingBlackMerchant>([](qx::Scene& s) { return Build(s); });
}

PopupPlayingBlackMerchant* PopupPlayingBlackMerchant::Build(qx::Scene& scene) {
    using namespace uibuild;
    qx::UIRoot* root = qx::UIRoot::Of(scene) ? qx::UIRoot::Of(scene) : qx::UIRoot::Create(scene);
    qx::UIPanel* panel = Panel(scene, "PopupPlayingBlackMerchant", root->object(), 94);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopupPlayingBlackMerchant>();
    auto* dim = Sprite(scene, "Dim", o, "white", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.62f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    Sprite(scene, "Frame", o, "panel_frame", {0, 0}, 640, 820, 1, qx::Color::Bytes(64, 48, 86));
    Sprite(scene, "Header", o, "panel_header", {0, 370}, 560, 96, 2, qx::Color::Bytes(150, 90, 200));
    self->Label_Dark_Merchant_Title_Shadow_ = Fit(Label(scene, "Label_Dark_Merchant_Title_Shadow", o, "", {2, 368}, 40, 3), 520, 80);
    self->Label_Dark_Merchant_Title_Shadow_->color = {0, 0, 0, 0.5f};
    self->Label_Dark_Merchant_Title_ = Fit(Label(scene, "Label_Dark_Merchant_Title", o, "", {0, 372}, 40, 4), 520, 80);
    // The merchant himself, hooded, above his words.
    Sprite(scene, "Merchant_Hood", o, "triangle", {0, 260}, 150, 110, 3, qx::Color::Bytes(40, 28, 58));
    Sprite(scene, "Merchant_Eyes", o, "capsule", {0, 240}, 60, 14, 4, qx::Color::Bytes(255, 220, 90));
    self->Label_DarkMerchant_Talk_ = Fit(Label(scene, "Label_DarkMerchant_Talk", o, "", {0, 160}, 26, 4), 580, 90);
    self->Label_Shop_ = Fit(Label(scene, "Label_Shop", o, "", {0, 90}, 30, 4), 400, 44);
    self->Label_Balance_ = Fit(Label(scene, "Label_Balance", o, "", {0, -455}, 28, 4), 640, 40);
    self->Grid_BuyList_ = Node(scene, "Grid_BuyList", o, {0, -110});
    qx::UILabel* exitLabel = nullptr;
    // The handler captures the popup as a plain pointer, which relies on the button being a child
    // of the popup's own object.
    auto* exit = Button(scene, "Button_Merchant_Exit", o, "btn_gray", {0, -340}, 240, 84, 4, [self] { self->Exit(); },
                        &exitLabel);
    exit->object()->AddComponent<qx::UIHitArea>(qx::Vec2{240, 84});
    Fit(exitLabel, 220, 70);
    if (TD* td = TD::Ins()) exitLabel->setText(td->CANCEL);
    // The active flag is what marks the shop as open: the bot, the back key and Exit all test it.
    o->SetActive(false);
    scene.setService(self);
    return self;
}

void PopupPlayingBlackMerchant::Awake() {
    // An instance already registered keeps its place; without the test a second popup would take
    // over the service.
    if (!scene().service<PopupPlayingBlackMerchant>()) scene().setService(this);
}

void PopupPlayingBlackMerchant::OnDestroy() { scene().clearService(this); }

void PopupPlayingBlackMerchant::Update() {
    if (qx::UILabel* l = Label_Balance_.get())
        if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) {
            TD* td = TD::Ins();
            l->setText(td->COIN + " " + std::to_string(p->getCoin()) + "   " + td->GEM + " " + std::to_string(p->getGem()));
        }
    // An open buy form of the character screen has the keys (its back key closes it alone).
    if (qx::Links<RunLinks>(scene()).MerchantBuyFormShown(scene())) return;
    const qx::Input& in = qx::Input::Of(scene());
    for (auto& ref : Obj_MerchantBuyItemList_)
        if (SC_BlackMerchant_Item* c = ref.get())
            if (UI_PopUp* box = c->buyBox.get()) {
                if (in.GetKeyDown(qx::Key::Enter)) box->CLICK_OK();
                else if (in.backPressed()) box->CLICK_CANCEL();
                // Returning whichever key was pressed keeps the shop still under the box.
                // Otherwise the Escape that cancels a purchase would go on to Exit in the same
                // frame.
                return;
            }
    static constexpr qx::Key kKeys[2] = {qx::Key::Num1, qx::Key::Num2};
    for (size_t i = 0; i < Obj_MerchantBuyItemList_.size() && i < 2; ++i)
        if (in.GetKeyDown(kKeys[i]))
            if (SC_BlackMerchant_Item* c = Obj_MerchantBuyItemList_[i].get()) {
                // A card that has not been filled has no price yet, so its key is used up without
                // a click.
                if (c->filled) qx::UI::Click(c->object());
                return;
            }
    if (in.backPressed()) Exit();
}

// Centres the active cards around the grid's origin, 270 apart: two cards land at -135 and 135, a
// single one at 0. Cards still switched off are skipped, so new ones get their places from the
// call in Reveal.
void PopupPlayingBlackMerchant::LayGrid() {
    qx::Object* grid = Grid_BuyList_.get();
    if (!grid) return;
    std::vector<qx::Object*> cards;
    for (qx::Object* c : grid->children())
        if (c->activeSelf()) cards.push_back(c);
    const float step = 270.0f;
    const float start = -(static_cast<float>(cards.size()) - 1.0f) * step * 0.5f;
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->setLocalPosition({start + static_cast<float>(i) * step, 0.0f});
}

void PopupPlayingBlackMerchant::ShowMerchantBuyItem() {
    // Cards of an earlier visit stay in the list after Exit and are removed here, before new ones
    // are drawn.
    for (auto& ref : Obj_MerchantBuyItemList_)
        if (SC_BlackMerchant_Item* c = ref.get()) scene().Destroy(c->object());
    Obj_MerchantBuyItemList_.clear();
    if (PlayController* pc = runController(scene())) pc->Controller_Not_Available();
    object()->SetActive(true);
    TD* td = TD::Ins();
    for (auto* l : {Label_Dark_Merchant_Title_.get(), Label_Dark_Merchant_Title_Shadow_.get()})
        if (l) l->setText(td->GAME_DARK_MERCHANT_TITLE);
    if (qx::UILabel* l = Label_DarkMerchant_Talk_.get()) l->setText(td->GAME_DARK_MERCHANT_TALK);
    if (qx::UILabel* l = Label_Shop_.get()) l->setText("[B]" + td->SHOP);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    auto draw = [p](int a, int b) { return p->RandomSeedPlay(a, b); };
    // Every ware is drawn in this loop and the cards fill later, so with two cards the stream runs
    // ware 0, ware 1, fill 0, fill 1. Filling a card here would reorder those draws.
    for (int i = 0; i < saleNumber_; ++i) {
        const Ware w = DrawWare(draw);
        SC_BlackMerchant_Item* card = SC_BlackMerchant_Item::Build(scene(), Grid_BuyList_.get(), "MerchantBuyItem_" + std::to_string(i));
        // The kind is an offset from the weapon type, so the six equipment types must be
        // consecutive and in the order of the card's icon table. The item has to be set while the
        // card is off, because switching it on reads it.
        if (w.kind <= 5)
            card->equipmentItem = std::make_shared<SC_EquipmentItem>(0, DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON + w.kind, w.grade,
                                                                     w.code, 1);
        else
            card->etcItem = DB_Item::getItemEtc(w.etcId);
        Obj_MerchantBuyItemList_.emplace_back(card);
        LayGrid();
    }
    StartRoutine(Reveal());
}

qx::Routine PopupPlayingBlackMerchant::Reveal() {
    co_await qx::WaitSeconds(0.2f);
    // Switching a card on for the first time fills it, in grid order, so the price draws of the
    // play stream come card by card.
    for (auto& ref : Obj_MerchantBuyItemList_)
        if (SC_BlackMerchant_Item* c = ref.get()) c->object()->SetActive(true);
    LayGrid();
}

void PopupPlayingBlackMerchant::Exit() {
    // A second call on a closed shop stops here, so the lever is not called in twice.
    if (!object()->activeSelf()) return;
    object()->SetActive(false);
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->ComeIn_EvelatorLever(1);
}

namespace {
// The bot buys the first ware it can pay for, one at a time, and leaves when none is left.
bool BotShops(qx::Scene& scene) {
    // Makes at most one click per call and reports whether the shop claimed the turn. It also
    // returns true while merely waiting for the cards.
    PopupPlayingBlackMerchant* shop = scene.service<PopupPlayingBlackMerchant>();
    if (!shop || !shop->object()->activeInHierarchy()) return false;
    // The buy form over the shop is the character screen's to press.
    if (qx::Links<RunLinks>(scene).MerchantBuyFormShown(scene)) return false;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    bool revealed = true;
    for (auto& ref : shop->Wares()) {
        SC_BlackMerchant_Item* c = ref.get();
        if (!c) continue;
        if (!c->filled) {
            revealed = false;
            continue;
        }
        // An open box is confirmed before anything else is considered, which finishes one purchase
        // before the next begins.
        if (UI_PopUp* box = c->buyBox.get()) {
            qx::UI::Click(box->Button_Object_OK().get());
            return true;
        }
    }
    // Choosing before every card is filled would compare the balance with prices not yet set.
    if (!revealed) return true;
    for (auto& ref : shop->Wares()) {
        SC_BlackMerchant_Item* c = ref.get();
        // Negative prices are passed over because Pay refuses them, and the bot would otherwise
        // click the same card again and again.
        if (!c || c->isPurchased || c->totalPriceValue < 0) continue;
        const int have = c->goodsType == DB_Item::ITEM_TYPE_COIN ? p->getCoin() : p->getGem();
        if (have >= c->totalPriceValue) {
            qx::UI::Click(c->object());
            return true;
        }
    }
    // The button is found by its object name, so this string must match the one given in Build.
    qx::UI::PressByName(scene, "Button_Merchant_Exit");
    return true;
}
const botmenus::Registration kBot(BotShops);
}  // namespace
