/*
 * Builds the confirmation dialog once and then drives its cycle of show, wait and press. The
 * ShowPopup overloads all end in the longest one, which overwrites texts, callbacks and button
 * visibility, then either starts the touch guard or queues the dialog with UI_PopUp. The waiting_
 * flag ties the parts together: wait sets it, the queue's check reads it, and hide clears it.
 * After a press, UI_PopUp is told to show whatever waits next.
 */
#include "core/SC_PopupMessage.h"

#include "base/UIBuild.h"
#include "core/UI_PopUp.h"
#include "profile/ItemSystem.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

SC_PopupMessage* SC_PopupMessage::Ins() { return qx::FindService<SC_PopupMessage>(); }

// Registers with the current scene, while OnDestroy clears the entry on the scene that owns the
// dialog.
void SC_PopupMessage::SetIns(SC_PopupMessage* dialog) { qx::Scene::Get().setService(dialog); }

void SC_PopupMessage::OnDestroy() { scene().clearService(this); }

// Creates the whole widget tree and keeps references to the parts ShowPopup changes later. The
// button handlers hold the dialog as a bare pointer; the buttons sit below the dialog's own
// object.
SC_PopupMessage* SC_PopupMessage::Build(qx::Scene& scene, qx::Object* root) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, "SC_PopupMessage", root, 90);
    qx::Object* o = panel->object();
    auto* d = o->AddComponent<SC_PopupMessage>();
    Sprite(scene, "Dim", o, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.55f})
        ->object()
        ->AddComponent<qx::UIHitArea>()
        ->fullScreen = true;
    Sprite(scene, "Frame", o, "panel_frame", {0, 0}, 600, 420, 1, qx::Color::Bytes(58, 66, 96));
    Sprite(scene, "Header", o, "panel_header", {0, 168}, 600, 84, 2);
    d->Label_PopupTitle_ = Label(scene, "Label_PopupTitle", o, "", {0, 168}, 36, 3);
    d->Label_PopupMessage_ = Label(scene, "Label_PopupMessage", o, "", {0, 40}, 28, 3, 520);

    qx::Object* row = Node(scene, "Grid_PopupButtonGrid", o, {0, -140});
    auto* rowGrid = row->AddComponent<qx::UIGrid>();
    rowGrid->cellWidth = 190.0f;
    // Centres the visible buttons after the grid has laid them out from x 0. Three buttons at 0,
    // 190 and 380 shift by (3 - 1) * 190 / 2 = 190 to -190, 0 and 190; two shift by 95; a single
    // one stays put. Hidden buttons do not count.
    rowGrid->onReposition = [rowGrid] {
        std::vector<qx::Object*> shown;
        for (qx::Object* c : rowGrid->object()->children())
            if (c->activeSelf()) shown.push_back(c);
        const float shift = (static_cast<float>(shown.size()) - 1.0f) * rowGrid->cellWidth * 0.5f;
        for (qx::Object* c : shown) c->setLocalPosition({c->localPosition().x - shift, 0});
    };
    d->Grid_PopupButtonGrid_ = rowGrid;

    // Receives the caption of both the new-game and the cancel button, so each must be stored in
    // its field before the next Button call overwrites it.
    qx::UILabel* label = nullptr;
    qx::UIEventListener* newGame = Button(scene, "Button_NewGame", row, "btn_orange", {0, 0}, 176, 80, 4,
                                   [d] { d->PressNewaGame(); }, &label);
    d->Obj_ButtonNewGame_ = newGame->object();
    d->Label_PopUp_NewGame_ = label;
    d->Collider_Button_NewGame_ = newGame->object()->AddComponent<qx::UIHitArea>(qx::Vec2{176, 80});

    qx::UIEventListener* ok = Button(scene, "Button_Ok", row, "btn_green", {0, 0}, 176, 80, 4, [d] { d->Press_Ok(); });
    qx::Object* okContent = Node(scene, "Grid_OkButtonGrid", ok->object());
    auto* okGrid = okContent->AddComponent<qx::UIGrid>();
    okGrid->cellWidth = 56.0f;
    // Same centring for the OK button's content: icon and text shift by 28 to -28 and 28, and with
    // the icon hidden the text stays in the middle.
    okGrid->onReposition = [okGrid] {
        std::vector<qx::Object*> shown;
        for (qx::Object* c : okGrid->object()->children())
            if (c->activeSelf()) shown.push_back(c);
        const float shift = (static_cast<float>(shown.size()) - 1.0f) * okGrid->cellWidth * 0.5f;
        for (qx::Object* c : shown) c->setLocalPosition({c->localPosition().x - shift, 0});
    };
    d->Grid_OkButtonGrid_ = okGrid;
    d->Sprite_Ok_ConsumeItem_ = Sprite(scene, "Sprite_Ok_ConsumeItem", okContent, "icon_gem", {0, 0}, 44, 44, 6);
    // The button's own label lives in the content grid, after the icon.
    if (qx::Object* stray = ok->object()->FindChild("Label", false)) scene.DestroyImmediate(stray);
    d->Label_PopupOk_ = Label(scene, "Label_PopupOk", okContent, "", {0, 0}, 30, 6);
    d->Collider_Button_OK_ = ok->object()->AddComponent<qx::UIHitArea>(qx::Vec2{176, 80});

    qx::UIEventListener* cancel = Button(scene, "Button_Cancle", row, "btn_gray", {0, 0}, 176, 80, 4,
                                  [d] { d->Press_Cancle(); }, &label);
    d->Obj_ButtonCancle_ = cancel->object();
    d->Label_PopupCancle_ = label;
    // Light letters on the orange header and the green button: outlined, as the other captions.
    uibuild::Stroke(d->Label_PopupTitle_.get());
    uibuild::Stroke(d->Label_PopupOk_.get());
    // The captions keep off the plates' rims: a longer word ("Neues Spiel") is set smaller.
    for (qx::UILabel* caption : {d->Label_PopUp_NewGame_.get(), d->Label_PopupCancle_.get(), d->Label_PopupOk_.get()}) {
        caption->setOverflow(qx::TextOverflow::ShrinkContent);
        // The 176 wide plate less 16 on each side leaves 144 for the text.
        caption->setSize(176 - 2 * 16, 44);
    }
    d->Collider_Button_Cancel_ = cancel->object()->AddComponent<qx::UIHitArea>(qx::Vec2{176, 80});
    // Hidden last; isShown reads this flag, so a freshly built dialog counts as not shown.
    o->SetActive(false);
    return d;
}

void SC_PopupMessage::ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                                UNIT::DELE_ACTION delegate_OK) {
    ShowPopup(title, message, type, std::move(delegate_OK), nullptr, std::nullopt, nullptr);
}

void SC_PopupMessage::ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                                UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_cancle) {
    ShowPopup(title, message, type, std::move(delegate_OK), std::move(delegate_cancle), std::nullopt, nullptr);
}

void SC_PopupMessage::ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                                UNIT::DELE_ACTION delegate_NewGame, UNIT::DELE_ACTION delegate_OK,
                                UNIT::DELE_ACTION delegate_cancle) {
    // The callbacks change places here: the caller's first argument, new game, becomes the last
    // one of the full version.
    ShowPopup(title, message, type, std::move(delegate_OK), std::move(delegate_cancle), std::nullopt,
              std::move(delegate_NewGame));
}

void SC_PopupMessage::ShowPopup(const std::string& title, const std::string& message, PopupMessageType type,
                                UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_cancle,
                                std::optional<AcheiveItem> consumeItem, UNIT::DELE_ACTION delegate_NewGame) {
    // Shown, a new show replaces the content in place; hidden, it waits behind a message box.
    const bool mustWait = waiting_ || (!isShown() && UI_PopUp::AnyBoxShownOrWaiting());
    if (!mustWait) object()->SetActive(true);
    TD* td = TD::Ins();
    if (qx::UILabel* l = Label_PopupTitle_.get()) l->setText(title);
    if (qx::UILabel* l = Label_PopupMessage_.get()) l->setText(message);
    if (qx::UILabel* l = Label_PopupOk_.get()) l->setText(td->OK);
    if (qx::UILabel* l = Label_PopupCancle_.get()) l->setText(td->CANCEL);
    newGameMethod_ = std::move(delegate_NewGame);
    oKMethod_ = std::move(delegate_OK);
    cancleMethod_ = std::move(delegate_cancle);
    // The optional parts are switched off first, so nothing from the previous show remains; the
    // cost and type branches below turn on what this show needs.
    if (qx::Object* o = Obj_ButtonCancle_.get()) o->SetActive(false);
    if (qx::Object* o = Obj_ButtonNewGame_.get()) o->SetActive(false);
    qx::UISprite* icon = Sprite_Ok_ConsumeItem_.get();
    if (icon) icon->object()->SetActive(false);
    if (consumeItem) {
        if (icon) {
            icon->object()->SetActive(true);
            const int code = consumeItem->acheiveItemSubType;
            if (code == DB_Item::ITEM_TYPE_SILVER_KEY || code == DB_Item::ITEM_TYPE_GOLD_KEY ||
                code == DB_Item::ITEM_TYPE_COIN || code == DB_Item::ITEM_TYPE_GEM) {
                const auto* entry = DB_Item::getItemEtc(code);
                icon->setSpriteName(entry ? entry->itemIcon() : std::string());
            }
        }
        // A cost of 50 reads "x50" and takes the place of the OK word.
        sb_ = "x" + std::to_string(consumeItem->value);
        if (qx::UILabel* l = Label_PopupOk_.get()) l->setText(sb_);
    }
    if (type == PopupMessageType::OK_CANCLE_NEWGAME) {
        if (qx::Object* o = Obj_ButtonCancle_.get()) o->SetActive(true);
        if (qx::Object* o = Obj_ButtonNewGame_.get()) o->SetActive(true);
        if (qx::UILabel* l = Label_PopUp_NewGame_.get()) l->setText(td->NEW_GAME);
        // Runs after the cost text is set, so in this type the OK button reads as continue even
        // when a cost was given.
        if (qx::UILabel* l = Label_PopupOk_.get()) l->setText(td->CONTINUE);
    } else if (type == PopupMessageType::OK_CANCLE) {
        if (qx::Object* o = Obj_ButtonCancle_.get()) o->SetActive(true);
    }
    // Both grids are laid out only now, because their centring counts active children and needs
    // the final visibility.
    if (qx::UIGrid* g = Grid_OkButtonGrid_.get()) g->Reposition();
    if (qx::UIGrid* g = Grid_PopupButtonGrid_.get()) g->Reposition();
    if (mustWait) {
        // A dialog already queued just gets its new content; queuing it again would give it two
        // entries.
        if (!waiting_) wait(false);
        return;
    }
    StartRoutine(RefreshColliders());
}

void SC_PopupMessage::wait(bool first) {
    // Set before queuing, because the first function handed to the queue reports this flag as its
    // answer to whether the dialog still waits. The weak reference lets that check answer false
    // once the dialog is destroyed.
    waiting_ = true;
    object()->SetActive(false);
    qx::Ref<SC_PopupMessage> ref(this);
    UI_PopUp::Queue(
        object(),
        [ref] {
            SC_PopupMessage* d = ref.get();
            return d && d->waiting_;
        },
        [ref] {
            SC_PopupMessage* d = ref.get();
            d->waiting_ = false;
            d->object()->SetActive(true);
            d->StartRoutine(d->RefreshColliders());
        },
        first);
}

void SC_PopupMessage::StepBack() {
    // A hidden dialog has nothing to step back, and one already waiting must not be queued twice.
    if (isShown() && !waiting_) wait(true);
}

void SC_PopupMessage::hide() {
    // Also withdraws a pending turn: the check given to the queue now returns false.
    waiting_ = false;
    object()->SetActive(false);
}

void SC_PopupMessage::setColliders(bool on) {
    for (auto* ref : {&Collider_Button_NewGame_, &Collider_Button_OK_, &Collider_Button_Cancel_})
        if (qx::UIHitArea* h = ref->get()) h->setEnabled(on);
}

qx::Routine SC_PopupMessage::RefreshColliders() {
    setColliders(false);
    // Real time, so a paused or slowed game does not keep the buttons off longer.
    co_await qx::WaitSecondsUnscaled(kTouchGuardSeconds);
    setColliders(true);
}

void SC_PopupMessage::Press_Ok() {
    // Hidden before the callback runs; hiding afterwards would close a dialog the callback has
    // just shown.
    hide();
    if (oKMethod_) {
        // Runs from a copy, because a new ShowPopup inside the callback replaces the stored
        // function while it is still executing.
        UNIT::DELE_ACTION run = oKMethod_;  // the callback may show the dialog again
        run();
    }
    // Called even without a callback, since closing this dialog may free the turn of a waiting
    // box.
    UI_PopUp::ShowNextWaiting();
}

void SC_PopupMessage::PressNewaGame() {
    // Same order as Press_Ok, and for the same reason: the callback may open the dialog again.
    hide();
    if (newGameMethod_) {
        UNIT::DELE_ACTION run = newGameMethod_;
        run();
    }
    UI_PopUp::ShowNextWaiting();
}

void SC_PopupMessage::Press_Cancle() {
    // Empty when the caller gave no cancel callback; the press then only closes the dialog.
    if (cancleMethod_) {
        UNIT::DELE_ACTION run = cancleMethod_;
        run();
    }
    oKMethod_ = nullptr;
    cancleMethod_ = nullptr;
    hide();
    UI_PopUp::ShowNextWaiting();
}
