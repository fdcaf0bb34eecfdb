// The ad-free teaser card at the head of the daily package popup; its button opens the
// ad-free popup.
#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"

class SC_AD_Free : public qx::Behaviour {
public:
    static SC_AD_Free* Build(qx::Scene& scene, qx::Object* parent);

    qx::Ref<qx::UILabel> Label_Ad_Free_Title, Label_Ad_Free_Info, Label_Ad_Free_Info_Title, Label_Ad_Free_Icon_Title,
        Label_Ad_Free_Button_Shortcut;

    void OnEnable() override;
    void Show();
};
