// The fixed reward lists (newbie chest, first-purchase bonus, daily, event and shop packages,
// seven-day attendance), the season-pass lists read from the stored reward texts, and the
// routine that grants a reward list to the player: currencies, keys, pieces, scrolls, action
// points, costumes, fixed and random equipment, then the items-acquired popup.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "tables/DB_Item.h"

class SC_EquipmentItem;
using OwnedItemPtr = std::shared_ptr<SC_EquipmentItem>;

using RewardList = std::vector<AcheiveItem>;

// What the grant routine changes: the player's balances and inventory and the box draw. The
// profile's adapter (profile/ProfileRewardTarget.h) is the default; tests may install a recording one.
class AcheiveTarget {
public:
    virtual ~AcheiveTarget() = default;
    virtual void plusCoin(int n) = 0;
    virtual void plusGem(int n) = 0;
    virtual void plusGemPiece(int n) = 0;
    virtual void plusResurectionKit(int n) = 0;
    virtual void plusUser_Scroll_Weapon(int n) = 0;
    virtual void plusUser_Scroll_Armor(int n) = 0;
    virtual void plusUser_Scroll_Accessory(int n) = 0;
    virtual void plusUser_Scroll_Pet(int n) = 0;
    virtual void plusUser_Scroll_SmartWatch(int n) = 0;
    virtual void plusUser_Scroll_Ball(int n) = 0;
    virtual void plusUserRandomScrollPiece(int n) = 0;
    virtual void plusActionPoint(int n) = 0;
    virtual void plusSilverKey(int n) = 0;
    virtual void plusSilverKeyPiece(int n) = 0;
    virtual void plusGoldKey(int n) = 0;
    virtual int getGem() = 0;
    // Grade and code counted from 1, as in every grant call.
    virtual OwnedItemPtr AddEquipmentItemFromGetting(int equiped, int itemType, int itemGrade, int itemCode,
                                                     int itemUpgrade, bool isAddInventory) = 0;
    virtual OwnedItemPtr GetEquipmentItem(int itemType, int itemGrade, int itemCode, bool isAddInventory) = 0;
    // The treasure-box draw; null for a code it does not know.
    virtual OwnedItemPtr GetGachaItem(int gachaType, bool isAddInventory) = 0;
};

// What the grant routine tells the lobby: the shop lock, the piece labels and the
// items-acquired popup. The lobby installs its own; until then the scene keeps a recording
// one that shows nothing.
class AcheiveLobby {
public:
    virtual ~AcheiveLobby() = default;
    virtual bool isShopLock() { return false; }
    virtual void MenuLockCheck() {}
    virtual void ShopInit() {}
    virtual void Piece_LC() {}
    virtual void ShowPopUp(const RewardList& acheiveItemList, const std::vector<OwnedItemPtr>& acheiveEquipmentItemList,
                           bool popUpActive, bool isTouch, bool isCashItem) {
        (void)acheiveItemList, (void)acheiveEquipmentItemList, (void)popUpActive, (void)isTouch, (void)isCashItem;
    }
};

// The default lobby: remembers what it was asked, so a headless run or a test can see it.
class RecordingAcheiveLobby : public AcheiveLobby {
public:
    struct Popup {
        RewardList records;
        std::vector<OwnedItemPtr> items;
        bool popUpActive = false, isTouch = false, isCashItem = false;
    };
    bool shopLocked = false;
    int menuLockChecks = 0, shopInits = 0, pieceRelabels = 0;
    std::vector<Popup> popups;

    bool isShopLock() override { return shopLocked; }
    void MenuLockCheck() override { ++menuLockChecks; }
    void ShopInit() override { ++shopInits; }
    void Piece_LC() override { ++pieceRelabels; }
    void ShowPopUp(const RewardList& records, const std::vector<OwnedItemPtr>& items, bool popUpActive, bool isTouch,
                   bool isCashItem) override {
        popups.push_back({records, items, popUpActive, isTouch, isCashItem});
    }
};

class DB_ItemRewards {
public:
    // ---- fixed lists: built at first read, then the same lists for every reader -----------
    static std::array<RewardList, 5>& GET_NEWBIE_REWARD_ITEM_LIST();
    static RewardList& GET_ITEM_FIRST_BUY_REWARD();
    static std::array<RewardList, 3>& GET_ITEM_DAILY_PAKAGE_LIST();
    static std::array<RewardList, 10>& GET_ITEM_EVENT_PAKAGE_LIST();
    static std::array<RewardList, 10>& GET_ITEM_PAKAGE_LIST();
    static std::array<RewardList, 7>& GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST();

    // ---- season pass: one entry per level, empty where the stored text gave no record ------
    using SeasonList = std::vector<std::optional<AcheiveItem>>;
    // Null while no level is stored; read again on the next call until a list comes out.
    static const SeasonList* GET_ITEM_BATTLE_PASS_FREE_LIST();
    static const SeasonList* GET_ITEM_BATTLE_PASS_PAID_LIST();
    // The stored key of entry i: the key text, "_" and i in at least two digits.
    static std::string SeasonRewardKey(const std::string& keyText, int i);

    // ---- the grant --------------------------------------------------------------------------
    // Grants to the scene's installed target and tells the scene's lobby.
    static void Acheive_Completed(const RewardList& list, bool isTouch, bool popUpActive, bool isCashItem);
    static void Acheive_Completed(const RewardList& list, bool isTouch, bool popUpActive, bool isCashItem,
                                  AcheiveTarget& target, AcheiveLobby& lobby);
    // A season-pass claim: empty entries give nothing.
    static void Acheive_Completed_Season(const SeasonList& list, bool isTouch, bool popUpActive, bool isCashItem);

    // The scene's grant target (the profile's own until another is installed; installing null
    // puts it back) and lobby (a recording one until the lobby installs its own). Neither
    // installed one is owned.
    static void InstallTarget(AcheiveTarget* target);
    static AcheiveTarget* Target();
    static void InstallLobby(AcheiveLobby* lobby);
    static AcheiveLobby& Lobby();
    static RecordingAcheiveLobby& DefaultLobby();
};
