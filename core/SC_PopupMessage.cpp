#include "core/SC_PopupMessage.h"

#include "core/UI_PopUp.h"
#include "profile/ItemSystem.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

SC_PopupMessage* SC_PopupMessage::Ins() { return qx::FindService<SC_PopupMessage>(); }

void SC_PopupMessage::SetIns(SC_PopupMessage* dialog) { qx::Scene::Get().setService(dialog); }

void SC_PopupMessage::OnDestroy() { scene().clearService(this); }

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
    if (qx::UILabel* l = Label_PopupTitle.get()) l->setText(title);
    if (qx::UILabel* l = Label_PopupMessage.get()) l->setText(message);
    if (qx::UILabel* l = Label_PopupOk.get()) l->setText(td->OK);
    if (qx::UILabel* l = Label_PopupCancle.get()) l->setText(td->CANCEL);
    newGameMethod = std::move(delegate_NewGame);
    oKMethod = std::move(delegate_OK);
    cancleMethod = std::move(delegate_cancle);
    if (qx::Object* o = Obj_ButtonCancle.get()) o->SetActive(false);
    if (qx::Object* o = Obj_ButtonNewGame.get()) o->SetActive(false);
    qx::UISprite* icon = Sprite_Ok_ConsumeItem.get();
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
        sb = "x" + std::to_string(consumeItem->value);
        if (qx::UILabel* l = Label_PopupOk.get()) l->setText(sb);
    }
    if (type == PopupMessageType::OK_CANCLE_NEWGAME) {
        if (qx::Object* o = Obj_ButtonCancle.get()) o->SetActive(true);
        if (qx::Object* o = Obj_ButtonNewGame.get()) o->SetActive(true);
        if (qx::UILabel* l = Label_PopUp_NewGame.get()) l->setText(td->NEW_GAME);
        if (qx::UILabel* l = Label_PopupOk.get()) l->setText(td->CONTINUE);
    } else if (type == PopupMessageType::OK_CANCLE) {
        if (qx::Object* o = Obj_ButtonCancle.get()) o->SetActive(true);
    }
    if (qx::UIGrid* g = Grid_OkButtonGrid.get()) g->Reposition();
    if (qx::UIGrid* g = Grid_PopupButtonGrid.get()) g->Reposition();
    if (mustWait) {
        if (!waiting_) wait(false);
        return;
    }
    StartRoutine(RefreshColliders());
}

void SC_PopupMessage::wait(bool first) {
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
    if (isShown() && !waiting_) wait(true);
}

void SC_PopupMessage::hide() {
    waiting_ = false;
    object()->SetActive(false);
}

void SC_PopupMessage::setColliders(bool on) {
    for (auto* ref : {&Collider_Button_NewGame, &Collider_Button_OK, &Collider_Button_Cancel})
        if (qx::UIHitArea* h = ref->get()) h->setEnabled(on);
}

qx::Routine SC_PopupMessage::RefreshColliders() {
    setColliders(false);
    co_await qx::WaitSecondsUnscaled(kTouchGuardSeconds);
    setColliders(true);
}

void SC_PopupMessage::Press_Ok() {
    hide();
    if (oKMethod) {
        UNIT::DELE_ACTION run = oKMethod;  // the callback may show the dialog again
        run();
    }
    UI_PopUp::ShowNextWaiting();
}

void SC_PopupMessage::PressNewaGame() {
    hide();
    if (newGameMethod) {
        UNIT::DELE_ACTION run = newGameMethod;
        run();
    }
    UI_PopUp::ShowNextWaiting();
}

void SC_PopupMessage::Press_Cancle() {
    if (cancleMethod) {
        UNIT::DELE_ACTION run = cancleMethod;
        run();
    }
    oKMethod = nullptr;
    cancleMethod = nullptr;
    hide();
    UI_PopUp::ShowNextWaiting();
}
