// The ad-free offer: its base and discount price, the purchase through the purchase adapter,
// and the grant of the ad-free package once the store has confirmed it.
#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"

class PopUpADFree : public qx::Behaviour {
public:
    static PopUpADFree* Ins();
    static PopUpADFree* Build(qx::Scene& scene, qx::Object* parent);
    // The ad-free package's grant without the popup (the status, the list, the refreshes).
    static void GrantAdFree(qx::Scene& scene);

    qx::Ref<qx::UILabel> Label_AD_Free_Title, Label_AD_Free_Price, Label_AD_Free_Discount_Price;

    void Show();
    void Buy();
    // Reached from the purchase adapter only.
    void AD_Free_Purchased();
    void Exit();

private:
    void Labels();
};
