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

    PakageType pakageType = PakageType::Daily_Supply;
    qx::Ref<qx::UILabel> Label_Pakage_Name, Label_Free, Label_CashPrice, Label_Sale;
    qx::ObjRef Obj_Ad_Free_Mark, Obj_Sale;
    qx::ObjRef Obj_Pakage_Price[2];
    qx::Ref<qx::UIGrid> pakgeItemGrid;

    void Init(PakageType type);
    void BuyPakage();
};
