/*
 * Shows what a grant has given and serves as the grant routine's way into the lobby. Install
 * registers the popup as a service and hands DB_ItemRewards an adapter, whose calls go to the hub,
 * the shop or back to ShowPopUp. ShowPopUp adds slots to the grid without clearing it, so several
 * grants can gather in one list, and Exit empties the grid and hides the popup. The adapter is
 * owned by the popup but known to DB_ItemRewards by raw pointer, so OnDestroy has to withdraw it.
 */
#include "lobby/PopUpAcheiveItem.h"

#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/UI_PopUp.h"
#include "engine/ui/events.h"
#include "engine/log.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainShop.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {

// What the grant routine asks of the lobby, served by the hub (through its hooks) and the shop.
class LobbyAcheive : public AcheiveLobby {
public:
    // Holds a plain reference: the popup owns this adapter through lobby_, so the popup outlives
    // it.
    explicit LobbyAcheive(PopUpAcheiveItem& popup) : popup_(popup) {}
    bool isShopLock() override { return lobby::ShopLocked(); }
    // The hub and the shop are looked up at each call rather than stored, so the adapter may be
    // installed before they exist and does nothing while they are absent.
    void MenuLockCheck() override {
        if (UIManagerMain* hub = UIManagerMain::Ins()) hub->MenuLockCheck();
    }
    void ShopInit() override {
        if (UIManagerMainShop* s = UIManagerMainShop::Ins()) s->Init();
    }
    void Piece_LC() override {
        if (UIManagerMainShop* s = UIManagerMainShop::Ins()) s->Piece_LC();
    }
    void ShowPopUp(const RewardList& records, const std::vector<OwnedItemPtr>& items, bool popUpActive, bool isTouch,
                   bool isCashItem) override {
        popup_.ShowPopUp(records, items, popUpActive, isTouch, isCashItem);
    }

private:
    PopUpAcheiveItem& popup_;
};

// Codes that a single consumable slot can show. A code outside this list gets no slot in
// ShowPopUp, apart from the all-scrolls one that is split there, so a new consumable must be added
// here to appear.
bool HasSlot(int code) {
    switch (code) {
        case DB_Item::ITEM_TYPE_COIN: case DB_Item::ITEM_TYPE_GEM: case DB_Item::ITEM_TYPE_GEM_PIECE:
        case DB_Item::ITEM_TYPE_RESURRECTION_KIT: case DB_Item::ITEM_TYPE_SCROLL_WEAPON: case DB_Item::ITEM_TYPE_SCROLL_ARMOR:
        case DB_Item::ITEM_TYPE_SCROLL_ACCESSORY: case DB_Item::ITEM_TYPE_SCROLL_PET: case DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH:
        case DB_Item::ITEM_TYPE_SCROLL_BALL: case DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE: case DB_Item::ITEM_TYPE_ACTIONPOINT:
        case DB_Item::ITEM_TYPE_SILVER_KEY: case DB_Item::ITEM_TYPE_GOLD_KEY: case DB_Item::ITEM_TYPE_SILVER_KEY_PIECE:
        case DB_Item::ITEM_TYPE_TARGET_RANDOM_SCROLL: return true;
        default: return false;
    }
}

}  // namespace

PopUpAcheiveItem* PopUpAcheiveItem::Ins() { return qx::FindService<PopUpAcheiveItem>(); }

PopUpAcheiveItem* PopUpAcheiveItem::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopUpAcheiveItem", parent, 80);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpAcheiveItem>();
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    self->Sprite_PopUp_BG = uibuild::Sprite(scene, "Sprite_PopUp_BG", o, "panel_frame", {0, 40}, 600, 320, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 250}, 420, 84, 2);
    self->Label_PopUp_Title = uibuild::Label(scene, "Label_PopUp_Title", o, "", {0, 252}, 40, 3, 400);
    uibuild::Stroke(self->Label_PopUp_Title.get());  // white on the orange title bar
    // Four columns of 130 starting at x -195 end at 195, which centres a full row on the popup.
    qx::Object* grid = uibuild::Node(scene, "Obj_AcheiveItemGrid", o, {-195, 120});
    auto* g = grid->AddComponent<qx::UIGrid>();
    g->cellWidth = 130, g->cellHeight = 150, g->maxPerLine = 4;
    self->Obj_AcheiveItemGrid = g;
    qx::Object* thanks = uibuild::Node(scene, "Obj_Thankyou", o, {0, -190});
    self->Obj_Thankyou = thanks;
    self->Label_Thankyou = uibuild::Label(scene, "Label_Thankyou", thanks, "", {0, 0}, 30, 4, 520);
    qx::Ref<qx::UILabel> close;
    qx::Object* confirm = lobby::MakeButton(scene, "Button_Close", o, "btn_orange", {0, -260}, 240, 90, 5,
                                            [] {
                                                if (PopUpAcheiveItem* p = PopUpAcheiveItem::Ins()) p->Exit();
                                            },
                                            &close, 32);
    // Enter takes the rewards as the button does.
    if (auto* hit = confirm->GetComponent<qx::UIHitArea>()) hit->confirmKey = true;
    lobby::SetText(close, "[b]" + TD::Ins()->OK);
    // Awake calls Install too; its guard lets either come first and turns the second into no
    // action.
    self->Install();
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

void PopUpAcheiveItem::Awake() { Install(); }

void PopUpAcheiveItem::Install() {
    // A filled lobby_ marks the installation as done. Without this test a second call would
    // replace the adapter and free the one DB_ItemRewards still points to.
    if (lobby_) return;
    scene().setService<PopUpAcheiveItem>(this);
    lobby_ = std::make_unique<LobbyAcheive>(*this);
    DB_ItemRewards::InstallLobby(lobby_.get());
}

// Both registrations are withdrawn only if they are still this popup's own, so destroying an old
// popup does not unhook a newer one. The adapter must be withdrawn here, before lobby_ frees it
// along with the popup.
void PopUpAcheiveItem::OnDestroy() {
    if (&DB_ItemRewards::Lobby() == lobby_.get()) DB_ItemRewards::InstallLobby(nullptr);
    if (scene().service<PopUpAcheiveItem>() == this) scene().setService<PopUpAcheiveItem>(nullptr);
}

void PopUpAcheiveItem::ShowPopUp(const RewardList& list, const std::vector<OwnedItemPtr>& items, bool popUpActive,
                                 bool isTouch, bool isCashItem) {
    lobby::SetActive(Obj_Thankyou, isCashItem);
    lobby::SetText(Label_Thankyou, TD::Ins()->THANK_YOU);
    const int n = static_cast<int>(list.size() + items.size());
    // An empty grant stops here: the thank-you line has been updated, but the popup's visibility
    // and its slots stay as they were.
    if (n == 0) return;
    // The list takes its turn behind a box or another popup that stands; while it waits its
    // slots still gather, and it shows them all when it comes.
    if (popUpActive) {
        // The callback may run much later, so it keeps an object reference that can be tested
        // instead of a raw pointer to a popup that may be gone.
        qx::ObjRef self(object());
        UI_PopUp::Join(object(), [self] {
            if (qx::Object* o = self.get()) o->SetActive(true);
        });
    } else {
        // The slots are still built below, into a hidden popup, and stay there until Exit clears
        // them.
        object()->SetActive(false);
    }
    lobby::SetText(Label_PopUp_Title, "[b]" + TD::Ins()->GAIN);
    if (qx::UISprite* bg = Sprite_PopUp_BG.get()) bg->setHeight(BackgroundHeight(n));
    qx::Object* grid = Obj_AcheiveItemGrid ? Obj_AcheiveItemGrid->object() : object();
    // Numbering continues from the slots still standing: with three gathered, the next is
    // "Slot_3".
    int made = static_cast<int>(Slots().size());
    auto slot = [&](int code, int amount, bool glow) {
        LobbyItemSlot* s = LobbyItemSlot::Build(scene(), grid, "Slot_" + std::to_string(made++));
        if (!isTouch) s->DisableTouch();
        s->InitEtc(code, amount, glow);
    };
    for (const AcheiveItem& e : list) {
        const int code = e.acheiveItemSubType;
        if (HasSlot(code)) {
            slot(code, e.value, isCashItem);
        } else if (code == DB_Item::ITEM_TYPE_ALL_SCROLL) {
            // Each of the six scroll slots carries the record's full value: a record of 5 shows
            // six slots of 5, not 5 shared among them.
            for (int s : {DB_Item::ITEM_TYPE_SCROLL_WEAPON, DB_Item::ITEM_TYPE_SCROLL_ARMOR, DB_Item::ITEM_TYPE_SCROLL_ACCESSORY,
                          DB_Item::ITEM_TYPE_SCROLL_PET, DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH, DB_Item::ITEM_TYPE_SCROLL_BALL})
                slot(s, e.value, false);
        } else if (OS_Support::LOG_DB) {
            qx::log::Error("PopUpAcheiveItem -> Non Init() ");
        }
    }
    // Owned items come after all the records, which gives the order that Slots later returns.
    for (const OwnedItemPtr& item : items) {
        LobbyItemSlot* s = LobbyItemSlot::Build(scene(), grid, "Slot_" + std::to_string(made++));
        if (!isTouch) s->DisableTouch();
        s->InitItem(item);
    }
    // One layout pass after the last slot is enough, and it places those gathered earlier as well.
    if (Obj_AcheiveItemGrid) Obj_AcheiveItemGrid->Reposition();
}

// Slots already marked for destruction are skipped, because they can still be among the grid's
// children after Exit. Counting them would upset the numbering of a list shown straight
// afterwards.
std::vector<LobbyItemSlot*> PopUpAcheiveItem::Slots() const {
    std::vector<LobbyItemSlot*> out;
    qx::Object* grid = Obj_AcheiveItemGrid ? Obj_AcheiveItemGrid->object() : nullptr;
    if (!grid) return out;
    for (qx::Object* c : grid->children())
        if (!c->pendingDestroy())
            if (auto* s = c->GetComponent<LobbyItemSlot>()) out.push_back(s);
    return out;
}

// The grid is emptied on closing, not on showing; this is what lets ShowPopUp add to a list that
// is still waiting.
void PopUpAcheiveItem::Exit() {
    if (qx::Object* grid = Obj_AcheiveItemGrid ? Obj_AcheiveItemGrid->object() : nullptr)
        for (qx::Object* c : grid->children()) scene().Destroy(c);
    object()->SetActive(false);
}
