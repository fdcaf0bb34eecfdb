/*
 * Fills the server client's slots with recording functions and answers its questions from the
 * player profile. Most slots only note the call in this object's own lists, counters and flags.
 * The clock offset and the registered mark also reach the profile, so the client sees their effect
 * with nothing above it. The equipped-slot lookup reads the inventory afresh on each call and
 * keeps no state.
 */
#include "server/ServerLinks.h"

#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"

namespace PT = ProfileTables;

// Assigning a slot discards whatever function it held, so handlers set by the layers above must be
// put in again afterwards. Calls recorded earlier are kept.
void ServerLinks::Record() {
    ShowPopupOK = [this](const std::string& t, const std::string& m, std::function<void()> ok) {
        popups_.push_back({t, m, std::move(ok), false});
    };
    ShowPopupOKCancel = [this](const std::string& t, const std::string& m, std::function<void()> ok) {
        popups_.push_back({t, m, std::move(ok), true});
    };
    ShowToast = [this](const std::string& t, float s) { toasts_.push_back({t, s}); };
    SetTouchBlock = [this](float s) { touchBlocks_.push_back(s); };
    ShowProgressBar_Server = [this] { progressShown_ = true; };
    DismissProgressBar_Server = [this] { progressShown_ = false; };
    InitLeftButton = [this] { ++leftButtonRebuilds_; };
    // The same shift the synchronised clock makes, on the profile's own view of it: the offset
    // grows by what the clock reads now minus the server's time.
    SetDiffServerClientTimeSec = [](double s) {
        ProfileLinks& clock = DB_PlayerGameData::Ins()->links();
        const double now = static_cast<double>(clock.getTimeNowSec());
        // With an offset of 60, a clock reading 1000 and a server time of 990, the offset becomes
        // 70.
        clock.setServerClientTimeSecDiff(clock.getServerClientTimeSecDiff() + now - s);
    };
    // The mark is the profile's, which lies below: it is set here as well as recorded.
    SetServerRegistered = [this] {
        serverRegistered_ = true;
        DB_PlayerGameData::Ins()->SERVER_REGISTERED(1);
    };
    Quit = [this] { quitRequested_ = true; };
    ShowNeedClientUpdate = [this] { ++needClientUpdateShown_; };
    TitleStartGame = [this](int caller) { titleStartGames_.push_back(caller); };
    ResetNormalNotifications = [this] { ++notificationResets_; };
    InitCrossMarketing = [this](int kind) { crossMarketingKinds_.push_back(kind); };
    LogEvent = [this](const std::string& name) { events_.push_back(name); };
    ClearTalentUpgrade = [this] { ++talentUpgradeClears_; };
    SupplyPopupInit = [this] { ++supplyPopupInits_; };
    HideSupplyMark = [this] { ++supplyMarkHides_; };
    SupplyPopupExit = [this] { ++supplyPopupExits_; };
    SetPlayRanking = [this](float r) { playRankings_.push_back(r); };
}

bool ServerLinks::PressOk() {
    if (popups_.empty()) return false;
    // Moved out and erased first, so an action that opens a further box cannot disturb the one
    // being run.
    Popup p = std::move(popups_.front());
    popups_.erase(popups_.begin());
    if (p.onOk) p.onOk();
    return true;
}

long long ServerLinks::TimeNowSec() const { return DB_PlayerGameData::Ins()->links().getTimeNowSec(); }

int ServerLinks::EquippedItemCodeFromProfile(int slot) {
    // Indexed by slot. The paired kinds must start at an even index, since the last step tells
    // left from right by the slot's parity.
    static constexpr int kKinds[8] = {PT::ITEM_TYPE_EQUIPMENT_WEAPON, PT::ITEM_TYPE_EQUIPMENT_ARMOR,
                                      PT::ITEM_TYPE_EQUIPMENT_PET,    PT::ITEM_TYPE_EQUIPMENT_PET,
                                      PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY,
                                      PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, PT::ITEM_TYPE_EQUIPMENT_BALL};
    if (slot < 0 || slot >= 8) return -1;
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (!profile) return -1;
    // Pets and accessories are worn on a side: the first slot takes the left one, the second
    // the right one; an item worn without a side fills the first free slot.
    std::vector<const SC_EquipmentItem*> worn;
    // Inventory order is kept, so the earliest item wins where several compete for one place.
    for (const auto& item : profile->listEquipment())
        if (item && item->iItemType == kKinds[slot] && item->iItemEquiped > PT::UNEQUIPED) worn.push_back(item.get());
    const bool sided = kKinds[slot] == PT::ITEM_TYPE_EQUIPMENT_PET || kKinds[slot] == PT::ITEM_TYPE_EQUIPMENT_ACCESSORY;
    if (!sided) return worn.empty() ? -1 : worn.front()->iItemCode;
    const SC_EquipmentItem* left = nullptr;
    const SC_EquipmentItem* right = nullptr;
    // Items with a declared side are placed first; otherwise a sideless item listed earlier could
    // take a side that a later one claims.
    for (const SC_EquipmentItem* item : worn) {
        if (item->iItemEquiped == PT::EQUIPED_LEFT && !left) left = item;
        else if (item->iItemEquiped == PT::EQUIPED_RIGHT && !right) right = item;
    }
    for (const SC_EquipmentItem* item : worn) {
        // A second item claiming the same side is dropped, not moved across: two left-worn pets
        // leave slot 3 at -1.
        if (item == left || item == right || item->iItemEquiped == PT::EQUIPED_LEFT ||
            item->iItemEquiped == PT::EQUIPED_RIGHT)
            continue;
        if (!left) left = item;
        else if (!right) right = item;
    }
    // Slots 2 and 4 read the left item, 3 and 5 the right. A sideless pet listed before a
    // left-worn one therefore lands in slot 3.
    const SC_EquipmentItem* chosen = slot % 2 == 0 ? left : right;
    return chosen ? chosen->iItemCode : -1;
}
