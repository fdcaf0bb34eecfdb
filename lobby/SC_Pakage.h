// One card of the daily package popup: the free supply package (a rewarded video), the growth
// and the advance package (paid, through the purchase adapter).
#pragma once

#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class SC_Pakage : public qx::Behaviour {
public:
    enum class PakageType { Daily_Supply = 0, Daily_Growth = 1, Daily_Advance = 2 };
    static SC_Pakage* Build(qx::Scene& scene, qx::Object* parent, PakageType type);

    const qx::Ref<qx::UILabel>& Label_CashPrice() const { return Label_CashPrice_; }

    void Init(PakageType type);
    void BuyPakage();
private:
    PakageType pakageType_ = PakageType::Daily_Supply;
    qx::Ref<qx::UILabel> Label_Pakage_Name_;
    qx::Ref<qx::UILabel> Label_Free_;
    qx::Ref<qx::UILabel> Label_CashPrice_;
    qx::Ref<qx::UILabel> Label_Sale_;
    qx::ObjRef Obj_Ad_Free_Mark_;
    qx::ObjRef Obj_Sale_;
    qx::ObjRef Obj_Pakage_Price_[2];
    qx::Ref<qx::UIGrid> pakgeItemGrid_;
};
