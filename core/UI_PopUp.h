// The modal message box: title, message, an optional error line and up to three buttons
// (OK, MID, CANCEL) with optional callbacks. Every box is a new object built from the
// template "Prefabs/UI/UI_POPUP" under the UI root and destroys itself on any button press;
// the count of open boxes keeps the back key and the result screen waiting.
//
// The player meets one box at a time: a box (or the confirmation dialog) that comes while
// another box stands waits, hidden, until the ones before it are closed, in the order they
// came; a box that comes while only the dialog stands sends the dialog back to wait first in
// line, so that the box (the exit question of the back key, say) is seen at once and the dialog
// comes back after it. A box without callbacks that says what a standing or waiting box already
// says is not opened at all. The toasts hold their time while a box stands, and drop a text a
// box already says.
//
// The box the player faces, or else the confirmation dialog standing alone, takes the keys
// from every screen below it: Enter presses OK, Esc presses CANCEL (on a box without one, its
// only button, the one way out of it), and Space is kept from the field under it. It draws
// above every screen and its dim takes every touch that misses its buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/UNIT.h"
#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class UI_PopUp : public qx::Behaviour {
public:
    using Text = std::optional<std::string>;  // an empty optional is a null label

    static constexpr const char* kTemplateName = "UI_POPUP";
    static constexpr float kCellWidthOk = 250.0f;
    static constexpr float kCellWidthMid = 197.0f;
    static constexpr qx::Vec2 kButtonTouchSize{197.0f, 90.0f};

    // Boxes created and not yet closed by a button (per scene).
    static int& iPopUpCnt();
    // Registers the box template under its resource path (done on first use as well).
    static void RegisterTemplate();

    // Creates one empty box under the UI root; null when the scene has no UI service object.
    static UI_PopUp* MakePopUp();

    // A message box or the confirmation dialog stands in front of the player.
    static bool AnyShown();
    // A message box stands or waits (the confirmation dialog not counted).
    static bool AnyBoxShownOrWaiting();
    // A message box or the dialog, standing or waiting, says this message.
    static bool RepeatsNews(const std::string& message);
    // Puts a hidden box at the end of the line: `waits` tells whether it still waits (a box
    // closed meanwhile leaves the line), `reveal` shows it when its turn comes.
    static void Queue(qx::Object* waiting, std::function<bool()> waits, std::function<void()> reveal,
                      bool first = false);
    // Shows the first waiting box once nothing stands in front of the player.
    static void ShowNextWaiting();
    // A screen's own popup panel (the lobby's chests and reward lists) takes its turn in the
    // line: `show` runs at once when nothing stands or waits, else when the ones before it are
    // closed. While the panel is active it stands like a box, so a box that comes meanwhile
    // waits behind it. Joined again while it stands, `show` runs at once; while it waits, not.
    static void Join(qx::Object* panel, std::function<void()> show);
    // The panel waits its turn in the line.
    static bool PanelWaits(const qx::Object* panel);
    // While it lives, the player is acting in a joined panel that stands (a press on one of its
    // buttons): a box or panel that the act opens (the list of what a claim gave, the answer
    // to the press) is its reply and comes over the panel at once instead of waiting behind
    // it. A box that comes later (a server's answer) waits as usual.
    class ActingIn {
    public:
        explicit ActingIn(qx::Object* panel);
        ~ActingIn();
        ActingIn(const ActingIn&) = delete;
        ActingIn& operator=(const ActingIn&) = delete;

    private:
        qx::ObjRef previous_;
    };
    // A box, the dialog or a joined panel stands in front of the player.
    static bool AnyStanding();
    // Hidden until the boxes before it are closed.
    bool isWaiting() const { return waiting_; }

    void showPopUp(const std::string& TITLE, const std::string& MESSAGE, const std::string& ERROR, Text BTN_OK,
                   Text BTN_MID, Text BTN_CANCEL, UNIT::DELE_ACTION DEL_OK, UNIT::DELE_ACTION DEL_MID,
                   UNIT::DELE_ACTION DEL_CANCEL);
    void SetButton_Text_OK(const std::string& TEXT);
    void SetButton_Text_MID(const std::string& TEXT);
    void SetButton_Text_CANCEL(const std::string& TEXT);

    void CLICK_OK();
    void CLICK_MID();
    void CLICK_CANCEL();

    // Enter (confirm) or Esc (cancel) on this box.
    void PressKey(bool confirm);
    // Standing in front of the player: shown, not waiting, not closed.
    bool isStanding() const;
    // Takes the frame's Enter, Esc and Space for the box or dialog the player faces and presses
    // their button; with neither, Enter presses the main button of the screen on top (a hit
    // area marked `confirmKey` that nothing covers). The UI service runs it at the start of
    // every frame, right after the input is sampled, so no screen below sees those keys.
    static void TakeKeys(qx::Scene& scene);

    // ---- static creators and instance fills ---------------------------------------------
    static UI_PopUp* MakePopUp_OK(const std::string& TITLE, const std::string& MESSAGE);
    static UI_PopUp* MakePopUp_ERROR(const std::string& TITLE, const std::string& MESSAGE);
    static UI_PopUp* MakePopUp_OK(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK);
    static UI_PopUp* MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE);
    static UI_PopUp* MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                         UNIT::DELE_ACTION delegate_OK);
    static UI_PopUp* MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                         UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL);
    static UI_PopUp* MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                         UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL,
                                         UNIT::DELE_ACTION delegate_CANCEL);

    void showPopUp_OK(const std::string& TITLE, const std::string& MESSAGE);
    void showPopUp_OK(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK);
    void showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE);
    void showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK);
    void showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK,
                             UNIT::DELE_ACTION delegate_CANCEL);
    void showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                             UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL);
    void showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                             UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL, UNIT::DELE_ACTION delegate_CANCEL);
    void showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK);
    void showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK,
                                 UNIT::DELE_ACTION delegate_MID);
    void showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK,
                                 UNIT::DELE_ACTION delegate_MID, UNIT::DELE_ACTION delegate_CANCEL);
    void showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BTN_OK, Text BTN_MID,
                                 UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID);

    const qx::Ref<qx::UILabel>& Label_Title() const { return Label_Title_; }
    const qx::Ref<qx::UILabel>& Label_Message() const { return Label_Message_; }
    const qx::Ref<qx::UILabel>& Label_Error() const { return Label_Error_; }
    const qx::ObjRef& Error_Message() const { return Error_Message_; }
    const qx::Ref<qx::UIGrid>& gridButtons() const { return gridButtons_; }
    const qx::ObjRef& Button_Object_OK() const { return Button_Object_OK_; }
    const qx::ObjRef& Button_Object_MID() const { return Button_Object_MID_; }
    const qx::ObjRef& Button_Object_CANCEL() const { return Button_Object_CANCEL_; }
    const qx::Ref<qx::UILabel>& Label_OK() const { return Label_OK_; }
    const qx::Ref<qx::UILabel>& Label_MID() const { return Label_MID_; }
    const qx::Ref<qx::UILabel>& Label_CANCEL() const { return Label_CANCEL_; }

private:
    // The box template: the dim, the frame, the texts and the three buttons.
    static qx::Object* BuildTemplate(qx::Scene& scene, qx::Object* parent);
    void close(const char* sound, UNIT::DELE_ACTION& callback);
    bool standsBeside(const UI_PopUp& other) const;
    bool closed_ = false;
    bool waiting_ = false;
    UNIT::DELE_ACTION del_ok_, del_mid_, del_cancel_;
    qx::Ref<qx::UILabel> Label_Title_, Label_Message_, Label_Error_;
    qx::ObjRef Error_Message_;
    qx::Ref<qx::UIGrid> gridButtons_;
    qx::ObjRef Button_Object_OK_, Button_Object_MID_, Button_Object_CANCEL_;
    qx::Ref<qx::UILabel> Label_OK_, Label_MID_, Label_CANCEL_;
};
