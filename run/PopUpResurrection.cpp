/*
 * Runs the revive offer from the moment it appears to the revive or the game over. Build makes the
 * whole node tree once and leaves it hidden; Show resets the press state, chooses the buttons and
 * starts the countdown. Presses meet in PressResurrection: a kit is spent there, gems pass through
 * a confirmation dialog, and both end in revive, while a video reports back through the two
 * CoreLinks entries filled below. Exit is the losing end, reached from the countdown or the
 * give-up button. The bot at the bottom clicks the same buttons a player would.
 */
#include "run/PopUpResurrection.h"

#include <cstdio>
#include <vector>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/HXADs.h"
#include "core/HXAnalytics.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Feedback.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "profile/AcheiveItem.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PlayBotMenus.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {

// One price serves the caption, the choice of buttons and the deduction, so the three cannot
// disagree.
constexpr int kKitCost = HXConfig::PLAYING_RESURRECTION_CONSUMER_RESURRECTION_KIT;

void Show(const qx::ObjRef& o, bool on) {
    if (qx::Object* x = o.get()) x->SetActive(on);
}

// Caption and shadow take their text together; writing only one of them would leave the old words
// showing behind the new.
void SetBoth(const qx::Ref<qx::UILabel>& a, const qx::Ref<qx::UILabel>& b, const std::string& text) {
    if (qx::UILabel* l = a.get()) l->setText(text);
    if (qx::UILabel* l = b.get()) l->setText(text);
}

// Matches the disconnected status alone. Show asks for the connected status instead, so a status
// that is neither hides the free button without making a press on the others fail here.
bool Disconnected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED; }

void ErrorToast() {
    if (SC_ErrorMessage* e = SC_ErrorMessage::Ins()) e->Show(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
}


// A labelled button whose label has a shadow copy under it, as the popup's captions do.
qx::Object* ReviveButton(qx::Scene& scene, qx::Object* grid, const char* name, const char* sprite, const char* icon,
                         std::function<void()> click, qx::Ref<qx::UILabel>& label, qx::Ref<qx::UILabel>& shadow) {
    using namespace uibuild;
    qx::UIEventListener* b = Button(scene, name, grid, sprite, {0, 0}, 200, 150, 4, std::move(click));
    qx::Object* o = b->object();
    // The button's own label stays empty: the caption and its shadow sit under the icon.
    if (qx::Object* own = o->FindChild("Label", false)) own->SetActive(false);
    Sprite(scene, "Icon", o, icon, {0, 26}, 64, 64, 5);
    qx::UILabel* s = Label(scene, std::string(name) + "_Shadow", o, "", {2, -40}, 30, 5, 180);
    s->color = qx::Color::Bytes(0, 0, 0, 160);
    qx::UILabel* l = Label(scene, std::string(name) + "_Label", o, "", {0, -38}, 30, 6, 180);
    uibuild::Stroke(l);
    for (qx::UILabel* x : {s, l}) {
        x->setOverflow(qx::TextOverflow::ShrinkContent);
        x->setSize(180, 44);
    }
    // The caller's references are filled here, which lets LC set the texts later; both labels are
    // created empty.
    label = l;
    shadow = s;
    o->AddComponent<qx::UIHitArea>(qx::Vec2{200.0f, 150.0f});
    return o;
}

}  // namespace

PopUpResurrection* PopUpResurrection::Build(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    if (!parent) return nullptr;
    qx::UIPanel* panel = Panel(scene, "PopUpResurrection", parent, 70);
    qx::Object* root = panel->object();
    // The click handlers below hold this raw pointer. The component sits on the root and the
    // buttons are its descendants, so they belong to one tree.
    auto* p = root->AddComponent<PopUpResurrection>();
    qx::UISprite* dim = Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.6f});
    // The hit area spans the whole screen, so touches that miss the popup's buttons land on the
    // dim and not on what lies beneath.
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    Sprite(scene, "Frame", root, "panel_frame", {0, 20}, 640, 700, 1, qx::Color::Bytes(58, 66, 96));
    Sprite(scene, "Header", root, "panel_header", {0, 320}, 640, 100, 2, qx::Color::Bytes(150, 60, 80));
    qx::UILabel* ts = Label(scene, "Label_Resurrection_Shadow", root, "", {3, 317}, 46, 3, 580);
    ts->color = qx::Color::Bytes(0, 0, 0, 160);
    qx::UILabel* t = Label(scene, "Label_Resurrection", root, "", {0, 320}, 46, 4, 580);
    for (qx::UILabel* x : {ts, t}) {
        x->setOverflow(qx::TextOverflow::ShrinkContent);
        x->setSize(580, 70);
    }
    p->Label_Resurrection_ = t;
    p->Label_Resurrection_Shadow_ = ts;
    // The count in a ring at the popup's heart.
    Sprite(scene, "TimerRing", root, "circle", {0, 140}, 200, 200, 2, qx::Color::Bytes(30, 34, 56));
    p->Label_Resurrection_Timer_ = Label(scene, "Label_Resurrection_Timer", root, "", {0, 140}, 110, 4);
    p->Label_Resurrection_Timer_->color = qx::Color::Bytes(255, 220, 90);

    qx::Object* gridObject = Node(scene, "btnGrid", root, {0, -90});
    auto* grid = gridObject->AddComponent<qx::UIGrid>();
    grid->cellWidth = 220.0f;
    grid->cellHeight = 160.0f;
    // The shown buttons stand centred in one row, however many there are.
    grid->onReposition = [grid] {
        // The cells are taken as laid out from x 0 to the right, and moving them left by half the
        // row's width centres them. With two buttons the shift is (2 - 1) * 220 * 0.5 = 110, so 0
        // and 220 become -110 and 110; a single button has shift 0 and stays put.
        std::vector<qx::Object*> shown;
        for (qx::Object* c : grid->object()->children())
            if (c->activeSelf()) shown.push_back(c);
        const float shift = (static_cast<float>(shown.size()) - 1.0f) * grid->cellWidth * 0.5f;
        for (qx::Object* c : shown) c->setLocalPosition({c->localPosition().x - shift, c->localPosition().y});
    };
    p->btnGrid_ = grid;
    p->Obj_Resurrection_Cash_ =
        ReviveButton(scene, gridObject, "Obj_Resurrection_Cash", "btn_blue", "icon_gem",
                     [p] { p->PressResurrection(RESURRECTION_TYPE_GEM); }, p->Label_Resurrection_Gem_Price_,
                     p->Label_Resurrection_Gem_Price_Shadow_);
    p->Obj_Resurrection_Kit_ =
        ReviveButton(scene, gridObject, "Obj_Resurrection_Kit", "btn_green", "icon_heart",
                     [p] { p->PressResurrection(RESURRECTION_TYPE_KIT); }, p->Label_Consumer_Resurrection_Kit_,
                     p->Label_Consumer_Resurrection_Kit_Shadow_);
    p->Obj_Resurrection_Free_ =
        ReviveButton(scene, gridObject, "Obj_Resurrection_Free", "btn_orange", "star",
                     [p] { p->PressResurrection(RESURRECTION_TYPE_FREE); }, p->Label_Resurrection_Free_,
                     p->Label_Resurrection_Free_Shadow_);

    // The give-up button: after a refused gem or kit attempt it is the only way on.
    qx::UILabel* giveUp = nullptr;
    qx::UIEventListener* g =
        Button(scene, "Button_GiveUp", root, "btn_gray", {0, -260}, 260, 80, 4, [p] { p->Exit(); }, &giveUp, 30);
    giveUp->setOverflow(qx::TextOverflow::ShrinkContent);
    giveUp->setSize(240, 60);
    g->object()->AddComponent<qx::UIHitArea>(qx::Vec2{260.0f, 80.0f});
    p->Obj_GiveUp_ = g->object();
    p->Label_GiveUp_ = giveUp;
    // isShown reads this active flag, so the popup counts as closed until Show turns it on.
    root->SetActive(false);
    return p;
}

// Show calls this each time, so the captions take the texts and prices current at that opening. A
// cost of 1 reads "x1".
void PopUpResurrection::LC() {
    TD* td = TD::Ins();
    SetBoth(Label_Resurrection_, Label_Resurrection_Shadow_, td->GAME_RESURRECTION);
    SetBoth(Label_Resurrection_Gem_Price_, Label_Resurrection_Gem_Price_Shadow_,
            "x" + std::to_string(HXConfig::PLAYING_RESURRECTION_GEM_PRICE));
    SetBoth(Label_Consumer_Resurrection_Kit_, Label_Consumer_Resurrection_Kit_Shadow_, "x" + std::to_string(kKitCost));
    SetBoth(Label_Resurrection_Free_, Label_Resurrection_Free_Shadow_, td->FREE);
    if (qx::UILabel* l = Label_GiveUp_.get()) l->setText(td->CANCEL);
}

void PopUpResurrection::Show() {
    if (PlayController* pc = runController(scene())) pc->Controller_Not_Available();
    LC();
    // The press state must be cleared before the countdown starts, because Countdown reads
    // isPress_ on its first pass and a value left from an earlier offer would hold the number
    // still.
    isPressResurrecion_ = false;
    isPress_ = false;
    lastPressType_ = -1;
    object()->SetActive(true);
    // Paired with the false that Hide sends. Closing the popup by switching its object off
    // directly would leave the run believing that the offer is still open.
    if (PlayRunState* ui = director(scene())) ui->SetResurrectionOfferOpen(true);
    // The leading :: reaches the file's helper; inside the class the plain name Show means this
    // method. All three offers go off first, because the choice below only ever switches buttons
    // on.
    for (const qx::ObjRef* b : {&Obj_Resurrection_Cash_, &Obj_Resurrection_Kit_, &Obj_Resurrection_Free_}) ::Show(*b, false);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    const bool enoughKits = p->getResurectionKit() >= kKitCost;
    ::Show(enoughKits ? Obj_Resurrection_Kit_ : Obj_Resurrection_Cash_, true);
    // With a free revive left and the server connected, the free button joins just one paid
    // button: the kit if enough are held, otherwise gems. Without it, gems are always shown, with
    // the kit beside them if affordable. So a player with kits but no free revive sees kit and
    // gems, and one with neither sees gems alone.
    if (p->getResurrectionFreeCount() > 0 && HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED) {
        ::Show(Obj_Resurrection_Free_, true);
    } else {
        if (enoughKits) ::Show(Obj_Resurrection_Kit_, true);
        ::Show(Obj_Resurrection_Cash_, true);
    }
    // Must follow the choice of buttons, as the centring counts only those that are active.
    if (qx::UIGrid* g = btnGrid_.get()) g->Reposition();
    StartRoutine(Countdown());
}

// The label is written before the count is lowered, so each number stands for one second. From a
// start of 5 it shows 5, 4, 3, 2, 1, 0 and calls Exit a second after the 0, six seconds in all.
qx::Routine PopUpResurrection::Countdown() {
    int timer = HXConfig::PLAYING_RESURRECTION_TIMER;
    for (;;) {
        if (timer < 0) {
            Exit();
            co_return;
        }
        if (qx::UILabel* l = Label_Resurrection_Timer_.get()) l->setText(std::to_string(timer));
        if (!isPress_) --timer;
        co_await qx::WaitSeconds(1.0f);
    }
}

// Two flags are set here with different lifetimes. isPressResurrecion_ locks the buttons and is
// released by a cancelled dialog or a failed video; isPress_ holds the count and is cleared only
// by the next Show.
void PopUpResurrection::PressResurrection(int kind) {
    if (isPressResurrecion_) return;
    isPressResurrecion_ = true;
    isPress_ = true;
    lastPressType_ = kind;
    switch (kind) {
        case RESURRECTION_TYPE_GEM:
            if (Disconnected()) {
                ErrorToast();
                break;
            }
            if (SC_PopupMessage* d = SC_PopupMessage::Ins()) {
                // The dialog keeps these callbacks and may be answered after this popup has gone,
                // so they hold a Ref and test it where a bare this could dangle.
                qx::Ref<PopUpResurrection> self(this);
                TD* td = TD::Ins();
                d->ShowPopup(td->GAME_RESURRECTION, td->GEM_CONSUME_RESURRECTION,
                             SC_PopupMessage::PopupMessageType::OK_CANCLE,
                             [self] {
                                 if (PopUpResurrection* s = self.get()) s->ResurrectionOK();
                             },
                             [self] {
                                 if (PopUpResurrection* s = self.get()) s->ResurrectionCancle();
                             });
            }
            break;
        case RESURRECTION_TYPE_KIT: {
            if (Disconnected()) {
                ErrorToast();
                break;
            }
            DB_PlayerGameData* p = DB_PlayerGameData::Ins();
            // The count is read again at the press, since the button was chosen when the popup
            // opened; this keeps the deduction from going below zero.
            if (p->getResurectionKit() < kKitCost) break;
            p->subResurectionKit(kKitCost);
            revive();
            break;
        }
        case RESURRECTION_TYPE_FREE:
            if (Disconnected()) {
                // Unlike the two paid cases, the lock is released here, so another button or the
                // video itself can be tried again.
                isPressResurrecion_ = false;
                ErrorToast();
                break;
            }
            // The lock stays on while the video runs. The outcome comes back through the links
            // below: one hides the popup, the other calls FailedFreeRevive.
            if (HXADs* ads = HXADs::Ins()) StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::GameResurrection));
            break;
        default: break;
    }
}

// Payment comes first, and the revive follows only when ConsumeItemBuy reports success. On failure
// the popup stays open with its press still marked as handled.
void PopUpResurrection::ResurrectionOK() {
    SCGlobal* g = SCGlobal::Ins();
    AcheiveItem cost(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, HXConfig::PLAYING_RESURRECTION_GEM_PRICE);
    if (!g || !g->ConsumeItemBuy(cost, true, false, std::nullopt, nullptr)) return;
    revive();
}

// Gives the buttons back but leaves isPress_ set, so the count does not resume after the dialog.
void PopUpResurrection::ResurrectionCancle() { isPressResurrecion_ = false; }

// Common end of the gem and kit paths, called only once the price has been taken. It marks the
// revive as used in the run's stats before the hero stands up again.
void PopUpResurrection::revive() {
    if (SC_PlayData* pd = runStats(scene())) pd->SetAVAILABLE_POPUP_RESURRECTION(SC_PlayData::USING_RESSURRECTION);
    if (SC_Player* hero = runHero(scene())) hero->Resurrection();
    Hide();
    char digits[16];
    const int stage = director(scene()) ? director(scene())->StageNumber() : 1;
    // The number is padded with zeros to four digits, so 37 is logged as 0037. Without a director
    // the stage counts as 1, which makes the index passed here 0.
    std::snprintf(digits, sizeof digits, "%04d", DB_PlayerGameData::Ins()->GetNowChapterNowStage(stage - 1));
    if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(HXConfig::STAGE_RESURRECTION_DO + digits);
}

void PopUpResurrection::Hide() {
    if (PlayRunState* ui = director(scene())) ui->SetResurrectionOfferOpen(false);
    object()->SetActive(false);
}

void PopUpResurrection::Exit() {
    // Makes a second call harmless: if the give-up button and the countdown both arrive here, only
    // the first ends the run.
    if (!isShown()) return;
    Hide();
    if (SC_Player* hero = runHero(scene())) hero->GameOver();
}

// The paid button that Show placed beside the free one remains, and the row is centred again
// around it.
void PopUpResurrection::FailedFreeRevive() {
    ::Show(Obj_Resurrection_Free_, false);
    isPressResurrecion_ = false;
    if (qx::UIGrid* g = btnGrid_.get()) g->Reposition();
}

namespace {

// Yields the popup only while it is on screen, so a video result that arrives after it has closed
// changes nothing.
PopUpResurrection* Open() {
    UIManagerPlay* ui = UIManagerPlay::Ins();
    PopUpResurrection* p = ui ? ui->BuiltResurrectionPopUp() : nullptr;
    return p && p->isShown() ? p : nullptr;
}

// What the video's grant and failure do to this popup.
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    // The links are filled during static start-up, before a scene has built the popup, so each one
    // looks it up when called.
    l.HideResurrectionPopup = [] {
        if (PopUpResurrection* p = Open()) p->Hide();
    };
    l.ResetResurrectionFreeButton = [] {
        if (PopUpResurrection* p = Open()) p->FailedFreeRevive();
    };
});

bool Clickable(const qx::ObjRef& o) {
    qx::Object* x = o.get();
    return x && x->activeInHierarchy();
}

// A player revives when it can: the free video first, then a kit, then gems when they suffice;
// else gives up. One press per frame, and none while a press is being handled, except the
// confirmation dialog's OK for the gem price.
const botmenus::Registration kBot([](qx::Scene& scene) {
    PopUpResurrection* p = Open();
    if (!p) return false;
    // The dialog has to be checked before the press state. While it is open the gem press still
    // counts as handled, and the branch below would give up instead of confirming.
    if (SC_PopupMessage* d = SC_PopupMessage::Ins(); d && d->isShown()) {
        if (qx::UIHitArea* ok = d->Collider_Button_OK().get(); ok && ok->enabled())
            qx::UI::Click(ok->object());
        return true;
    }
    if (p->IsPressHandled()) {
        if (p->LastPressType() == PopUpResurrection::RESURRECTION_TYPE_FREE) {
            // The video: watched to its end and closed, or the "no video" message closed,
            // which grants the revive as well.
            for (AdStandInPanel* v : scene.FindObjectsOfType<AdStandInPanel>())
                if (qx::Object* close = v->closeButton.get(); close && close->activeInHierarchy()) qx::UI::Click(close);
            for (PopUpFailedAds* f : scene.FindObjectsOfType<PopUpFailedAds>())
                if (f->object()->activeInHierarchy())
                    if (qx::Object* close = f->object()->FindChild("Button_Close")) qx::UI::Click(close);
            return true;
        }
        // A refused gem or kit attempt leaves the buttons dead: giving up is the way on.
        qx::UI::Click(p->GiveUpButton().get());
        return true;
    }
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (Clickable(p->FreeButton())) qx::UI::Click(p->FreeButton().get());
    else if (Clickable(p->KitButton())) qx::UI::Click(p->KitButton().get());
    else if (Clickable(p->CashButton()) && profile->getGem() >= HXConfig::PLAYING_RESURRECTION_GEM_PRICE)
        qx::UI::Click(p->CashButton().get());
    else qx::UI::Click(p->GiveUpButton().get());
    return true;
});

}  // namespace
