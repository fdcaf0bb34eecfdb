#include "core/UI_PopUp.h"

#include "core/HXManagerSound.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/events.h"
#include "texts/TD.h"

namespace {

struct PopUpCount {
    int count = 0;
};

std::string TemplatePath() { return std::string(UNIT::PATH_PREFABS_UI) + UI_PopUp::kTemplateName; }

qx::Object* BuildTemplate(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, UI_PopUp::kTemplateName, parent, 100);
    qx::Object* root = panel->object();
    auto* box = root->AddComponent<UI_PopUp>();

    // The dim takes every touch that misses the box, so the screens below stay untouched.
    qx::UISprite* dim = Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.55f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    // The frame leaves the message a box of its own between the title bar and the buttons: a
    // long message (a server's error with the transport's words) shrinks to fit it.
    Sprite(scene, "Frame", root, "panel_frame", {0, 0}, 600, 560, 1, qx::Color::Bytes(58, 66, 96));
    Sprite(scene, "Header", root, "panel_header", {0, 238}, 600, 84, 2);
    box->Label_Title = Label(scene, "Label_Title", root, "", {0, 238}, 36, 3);
    box->Label_Title->setOverflow(qx::TextOverflow::ShrinkContent);
    box->Label_Title->setSize(540, 60);
    Stroke(box->Label_Title.get());
    qx::UILabel* message = Label(scene, "Label_Message", root, "", {0, 45}, 28, 3);
    message->setOverflow(qx::TextOverflow::ShrinkContent);
    message->setSize(540, 270);
    box->Label_Message = message;
    qx::Object* error = Node(scene, "Error_Message", root, {0, -122});
    box->Error_Message = error;
    qx::UILabel* errorLabel = Label(scene, "Label_Error", error, "", {0, 0}, 22, 3);
    errorLabel->setOverflow(qx::TextOverflow::ShrinkContent);
    errorLabel->setSize(540, 50);
    errorLabel->color = qx::Color::Bytes(255, 150, 150);
    box->Label_Error = errorLabel;

    qx::Object* gridObject = Node(scene, "gridButtons", root, {0, -210});
    auto* grid = gridObject->AddComponent<qx::UIGrid>();
    grid->cellWidth = 200.0f;
    grid->cellHeight = 90.0f;
    // The row is centred under the message whatever the number of visible buttons.
    grid->onReposition = [grid] {
        std::vector<qx::Object*> shown;
        for (qx::Object* c : grid->object()->children())
            if (c->activeSelf()) shown.push_back(c);
        const float shift = (static_cast<float>(shown.size()) - 1.0f) * grid->cellWidth * 0.5f;
        for (qx::Object* c : shown) c->setLocalPosition({c->localPosition().x - shift, c->localPosition().y});
    };
    box->gridButtons = grid;

    qx::UILabel* label = nullptr;
    qx::UIEventListener* ok = Button(scene, "Button_OK", gridObject, "btn_green", {0, 0}, 186, 80, 4,
                              [box] { box->CLICK_OK(); }, &label);
    box->Button_Object_OK = ok->object();
    box->Label_OK = label;
    qx::UIEventListener* mid = Button(scene, "Button_MID", gridObject, "btn_blue", {0, 0}, 186, 80, 4,
                               [box] { box->CLICK_MID(); }, &label);
    box->Button_Object_MID = mid->object();
    box->Label_MID = label;
    qx::UIEventListener* cancel = Button(scene, "Button_CANCEL", gridObject, "btn_gray", {0, 0}, 186, 80, 4,
                                  [box] { box->CLICK_CANCEL(); }, &label);
    box->Button_Object_CANCEL = cancel->object();
    box->Label_CANCEL = label;
    return root;
}

void SetText(const qx::Ref<qx::UILabel>& label, const std::optional<std::string>& text) {
    if (qx::UILabel* l = label.get()) l->setText(text.value_or(""));
}

}  // namespace

int& UI_PopUp::iPopUpCnt() { return qx::Scene::Get().State<PopUpCount>().count; }

void UI_PopUp::RegisterTemplate() {
    if (!qx::Resources::HasPrefab(TemplatePath())) qx::Resources::RegisterPrefab(TemplatePath(), BuildTemplate);
}

UI_PopUp* UI_PopUp::MakePopUp() {
    if (OS_Support::LOG_UI) OS_Support::LogError("<Color=RED>[ UI_POPUP ] - MAKING !!!!!</Color>\n");
    RegisterTemplate();
    UI_Controller* ui = UI_Controller::Ins();
    qx::Object* parent = ui ? ui->GetUI_Root() : nullptr;
    if (!parent) {
        qx::log::Error("[ UI_POPUP ] no UI root in the scene: the message box is not shown");
        return nullptr;
    }
    qx::Object* o = qx::Resources::Instantiate(TemplatePath(), parent);
    UI_PopUp* box = o ? o->GetComponent<UI_PopUp>() : nullptr;
    if (!box) return nullptr;
    o->setName("UI_POPUP");
    o->setLocalPosition({0, 0});
    o->setLocalZ(0);
    o->setLocalScale({1, 1});
    ++iPopUpCnt();
    return box;
}

void UI_PopUp::showPopUp(const std::string& TITLE, const std::string& MESSAGE, const std::string& ERROR, Text BTN_OK,
                         Text BTN_MID, Text BTN_CANCEL, UNIT::DELE_ACTION DEL_OK, UNIT::DELE_ACTION DEL_MID,
                         UNIT::DELE_ACTION DEL_CANCEL) {
    SetText(Label_Title, TITLE);
    SetText(Label_Message, MESSAGE);
    if (qx::Object* e = Error_Message.get()) {
        e->SetActive(!ERROR.empty());
        if (!ERROR.empty()) SetText(Label_Error, ERROR);
    }
    SetText(Label_OK, BTN_OK);
    SetText(Label_MID, BTN_MID);
    SetText(Label_CANCEL, BTN_CANCEL);
    qx::UIGrid* grid = gridButtons.get();
    if (DEL_OK) {
        del_ok = std::move(DEL_OK);
        if (grid) grid->cellWidth = kCellWidthOk;
    } else if (!BTN_OK) {
        if (qx::Object* b = Button_Object_OK.get()) b->SetActive(false);
    }
    if (DEL_MID) {
        del_mid = std::move(DEL_MID);
        if (grid) grid->cellWidth = kCellWidthMid;
    } else if (!BTN_MID) {
        if (qx::Object* b = Button_Object_MID.get()) b->SetActive(false);
    }
    if (DEL_CANCEL) {
        del_cancel = std::move(DEL_CANCEL);
    } else if (!BTN_CANCEL) {
        if (qx::Object* b = Button_Object_CANCEL.get()) b->SetActive(false);
    }
    if (grid) grid->Reposition();
    for (const qx::ObjRef* ref : {&Button_Object_OK, &Button_Object_MID, &Button_Object_CANCEL}) {
        qx::Object* b = ref->get();
        if (b && b->activeInHierarchy() && !b->GetComponent<qx::UIHitArea>())
            b->AddComponent<qx::UIHitArea>(kButtonTouchSize);
    }
}

void UI_PopUp::SetButton_Text_OK(const std::string& TEXT) { SetText(Label_OK, TEXT); }
void UI_PopUp::SetButton_Text_MID(const std::string& TEXT) { SetText(Label_MID, TEXT); }
void UI_PopUp::SetButton_Text_CANCEL(const std::string& TEXT) { SetText(Label_CANCEL, TEXT); }

void UI_PopUp::close(const char* sound, UNIT::DELE_ACTION& callback) {
    // Two presses in one frame (the box is destroyed only at its end) close it once.
    if (closed_) return;
    closed_ = true;
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(sound);
    --iPopUpCnt();
    if (callback) {
        UNIT::DELE_ACTION run = callback;
        run();
    }
    scene().Destroy(object());
}

void UI_PopUp::CLICK_OK() { close(HXManagerSound::SOUND_BUTTON_1, del_ok); }
void UI_PopUp::CLICK_MID() { close(HXManagerSound::SOUND_BUTTON_1, del_mid); }
void UI_PopUp::CLICK_CANCEL() { close(HXManagerSound::SOUND_UI_CANCEL, del_cancel); }

// ---- creators -------------------------------------------------------------------------------

namespace {
std::string PopupOk() { return TD::Ins()->POPUP_OK; }
std::string PopupMid() { return TD::Ins()->POPUP_MID; }
std::string PopupCancel() { return TD::Ins()->POPUP_CANCEL; }
}  // namespace

UI_PopUp* UI_PopUp::MakePopUp_OK(const std::string& TITLE, const std::string& MESSAGE) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK(TITLE, MESSAGE);
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_ERROR(const std::string& TITLE, const std::string& MESSAGE) {
    return MakePopUp_OK(TITLE, MESSAGE);
}
UI_PopUp* UI_PopUp::MakePopUp_OK(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK(TITLE, MESSAGE, std::move(delegate_OK));
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK_CANCEL(TITLE, MESSAGE);
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                        UNIT::DELE_ACTION delegate_OK) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK_CANCEL(TITLE, MESSAGE, std::move(delegate_OK));
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                        UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK_CANCEL(TITLE, MESSAGE, std::move(BUTTON_OK), std::move(delegate_OK), std::move(BUTTON_CANCEL));
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                        UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL,
                                        UNIT::DELE_ACTION delegate_CANCEL) {
    UI_PopUp* p = MakePopUp();
    if (p)
        p->showPopUp_OK_CANCEL(TITLE, MESSAGE, std::move(BUTTON_OK), std::move(delegate_OK), std::move(BUTTON_CANCEL),
                               std::move(delegate_CANCEL));
    return p;
}

void UI_PopUp::showPopUp_OK(const std::string& TITLE, const std::string& MESSAGE) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, std::nullopt, nullptr, nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, std::nullopt, std::move(delegate_OK), nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, PopupCancel(), nullptr, nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, PopupCancel(), std::move(delegate_OK), nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK,
                                   UNIT::DELE_ACTION delegate_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, PopupCancel(), std::move(delegate_OK), nullptr,
              std::move(delegate_CANCEL));
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                   UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", std::move(BUTTON_OK), std::nullopt, std::move(BUTTON_CANCEL), std::move(delegate_OK),
              nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                   UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL, UNIT::DELE_ACTION delegate_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", std::move(BUTTON_OK), std::nullopt, std::move(BUTTON_CANCEL), std::move(delegate_OK),
              nullptr, std::move(delegate_CANCEL));
}
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                       UNIT::DELE_ACTION delegate_OK) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), PopupMid(), PopupCancel(), std::move(delegate_OK), nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                       UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), PopupMid(), PopupCancel(), std::move(delegate_OK), std::move(delegate_MID),
              nullptr);
}
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                       UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID,
                                       UNIT::DELE_ACTION delegate_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), PopupMid(), PopupCancel(), std::move(delegate_OK), std::move(delegate_MID),
              std::move(delegate_CANCEL));
}
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BTN_OK, Text BTN_MID,
                                       UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID) {
    showPopUp(TITLE, MESSAGE, "", std::move(BTN_OK), std::move(BTN_MID), PopupCancel(), std::move(delegate_OK),
              std::move(delegate_MID), nullptr);
}
