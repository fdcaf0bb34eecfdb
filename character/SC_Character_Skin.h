// The costume panel inside the character tab: the hero's base stats with the bonuses owned
// costumes give, three lists of costumes (head, body, face accessory) behind three tabs, a
// preview on the lobby figure, purchases for in-game currency and wearing owned costumes.
#pragma once

#include <array>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"

class SC_Character_Skin_Icon;
class SC_EquipmentItem;

class SC_Character_Skin : public qx::Behaviour {
public:
    enum SkinType { HAED = 0, BODY = 1, FACE_ACC = 2 };
    static constexpr const char* TAP_SELECT_SPRITE_NAME = "main_menu_tap_box_yellow";
    static constexpr const char* TAP_SELECT_NON_SPRITE_NAME = "main_menu_tap_box_gray";

    static SC_Character_Skin* Build(qx::Scene& scene, qx::Object* parent);
    // The parts that slide in and out with the panel (left, right, top, bottom).
    std::vector<qx::ObjRef> slidingParts() const { return sliding_; }

    int selectSkinType = BODY;
    DB_Item_Skin dbItemHeadSkin{0, 1, 1}, dbItemBodySkin{1, 1, 1}, dbItemFaceAccSkin{2, 1, 1};
    bool hasSelection[3] = {true, true, true};
    DB_Item_Skin targetSkin;
    int targetKind = -1;  // the kind of targetSkin
    std::array<std::vector<qx::Ref<SC_Character_Skin_Icon>>, 3> icons;

    // Per kind: tab, list grid, Buy, Equip, worn and not-for-sale objects, the name label.
    struct Kind {
        qx::ObjRef tab, list, grid, buy, equip, mount, notAvailable;
        qx::Ref<qx::UISprite> tabSprite;
        qx::Ref<qx::UILabel> tabLabel, title, option, name, buyLabel, equipLabel, mountLabel, notAvailableLabel;
        float scroll = 0;  // the list's scroll bar value, 0..1
    };
    std::array<Kind, 3> kinds;
    qx::Ref<qx::UILabel> Label_Targeting_Character_Name, Label_Targeting_Character_Dmg, Label_Targeting_Character_Hp,
        Label_Targeting_Character_Critical, Label_Targeting_Character_Dmg_Plus_Rate, Label_Targeting_Character_Hp_Plus_Rate,
        Label_Targeting_Character_Critical_Plus_Rate, Label_Targeting_Character_Infomation, Label_Character_Select_Title,
        Label_Character_Select_Name_001;
    // What each stat row is: attack, max HP, critical rate.
    qx::Ref<qx::UILabel> Label_Targeting_Character_Dmg_Name, Label_Targeting_Character_Hp_Name,
        Label_Targeting_Character_Critical_Name;

    // The panel opens (the tab's switch) and closes.
    void Open();
    void Close();
    // The back key slides the panel out when nothing is open over it.
    void SC_Character_Skin_LC();
    void CreateSkinList();
    void DestroySkinList();
    void Skin_Tap_Controller(int type);
    void SelectTapHead() { Skin_Tap_Controller(HAED); }
    void SelectTapBody() { Skin_Tap_Controller(BODY); }
    void SelectTapFaceAcc() { Skin_Tap_Controller(FACE_ACC); }
    // Scrolls a list so the icon sits in the middle of its window (as far as the list allows).
    void CenterOn(int kind, SC_Character_Skin_Icon* icon);
    void Skin_Left(int kind);
    void Skin_Right(int kind);
    void Head_Skin_Purchase() { KindPurchase(HAED); }
    void Body_Skin_Purchase() { KindPurchase(BODY); }
    void Face_Acc_Skin_Purchase() { KindPurchase(FACE_ACC); }
    void Purchase();
    void HeadEquip() { Wear(HAED); }
    void BodyEquip() { Wear(BODY); }
    void FaceAccEquip() { Wear(FACE_ACC); }
    void UnSelectAllSkin(int kind, const DB_Item_Skin& entry);
    DB_Item_Skin& selection(int kind);
    Kind& kind(int k) { return kinds[static_cast<size_t>(k)]; }

    // The currency item code and the price of a costume by kind and one-based number.
    static std::pair<int, int> PriceOf(int kind, int number);
    static int ItemTypeOf(int kind);
    static int WornNumber(int kind);  // the profile's zero-based worn costume of the kind
    static void SetWornNumber(int kind, int number);
    static std::vector<DB_Item_Skin>& ListOf(int kind);
    // Dresses the lobby figure through its skin composer (and the portrait that stands in for
    // it until the tab first shows).
    void DressPortrait(int headNumber, int bodyNumber, int faceNumber, const SC_EquipmentItem* weapon);
    void DressSelections();
    // Whether a purchase is waiting for its confirmation.
    bool confirming = false;

private:
    void KindPurchase(int kind);
    void Wear(int kind);
    void HideButtons();
    std::vector<qx::ObjRef> sliding_;
};
