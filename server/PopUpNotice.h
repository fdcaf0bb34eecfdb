// The notice popup the server's game settings can open at start: a title, the notice text,
// an OK button that closes it and a button to the community page. It is built hidden under
// the UI root and reached through Ins() (the lobby holds it as its notice popup).
#pragma once

#include <optional>
#include <string>

#include "engine/scene.h"

namespace qx {
class UILabel;
}

class PopUpNotice : public qx::Behaviour {
public:
    // The popup in the scene; built (hidden) under the UI root on first use.
    static PopUpNotice* Ins();
    static PopUpNotice* Build(qx::Scene& scene);

    void Awake() override;
    void OnDestroy() override;

    // Fills the labels; a missing or empty text shows the default early-access notice.
    void Init(const std::optional<std::string>& TEXT);
    void Show();
    void Exit();
    // The community button: opens the community page and closes the popup.
    void PressButton();
    const qx::Ref<qx::UILabel>& Label_Title() const { return Label_Title_; }
    const qx::Ref<qx::UILabel>& Label_Text() const { return Label_Text_; }
    const qx::Ref<qx::UILabel>& Label_Button_OK() const { return Label_Button_OK_; }
    const qx::Ref<qx::UILabel>& Label_Button_Goto_Cafe() const { return Label_Button_Goto_Cafe_; }

private:
    qx::Ref<qx::UILabel> Label_Title_;
    qx::Ref<qx::UILabel> Label_Text_;
    qx::Ref<qx::UILabel> Label_Button_OK_;
    qx::Ref<qx::UILabel> Label_Button_Goto_Cafe_;
};
