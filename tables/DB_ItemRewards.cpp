/*
 * Keeps the game's fixed and season reward lists and turns a list of reward records into changes
 * to the player's profile. The literal tables are copied into scene state at first read and handed
 * out by reference, while the season lists are parsed from stored preference texts. A grant walks
 * a private copy of the list, sends each record to the reward target by its kind and code, and
 * gathers the items that were made. The lobby then gets the finished records and items for its
 * popup. Target and lobby can be replaced; otherwise defaults held in the same scene state serve.
 */
#include "tables/DB_ItemRewards.h"

#include <cstdio>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/scene.h"
#include "tables/ProfileRewardTarget.h"
#include "tables/TablesRandom.h"

namespace {

using I = DB_Item;
// With this kind, a record's second field is an item type code and its third usually an amount:
// {A, I::ITEM_TYPE_GEM, 30} is 30 gems.
constexpr int A = DB_Item::ITEM_TYPE_OLD_ACHIVEMENT;
// With a costume kind, the second field is the costume's id instead: {HEAD, 13, 1} is head costume
// 13.
constexpr int HEAD = DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN;
constexpr int BODY = DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN;

// ---- the literal lists, in grant and display order ------------------------------------------

const RewardList kNewbie[5] = {
    {{A, I::ITEM_TYPE_PLAYING_BASIC_ARMOR_BATTLE_SUIT_CODE, 1}, {A, I::ITEM_TYPE_GEM, 30},
     {A, I::ITEM_TYPE_SCROLL_WEAPON, 5}, {A, I::ITEM_TYPE_PLAYING_BASIC_WAEPON_HAMMER_CODE, 1}},
    {{A, I::ITEM_TYPE_PLAYING_BASIC_WAEPON_SWORD_CODE, 1}, {A, I::ITEM_TYPE_GEM, 40}, {A, I::ITEM_TYPE_COIN, 400},
     {A, I::ITEM_TYPE_SILVER_KEY, 1}},
    {{A, I::ITEM_TYPE_PLAYING_BASIC_WAEPON_JAPANESE_SWORD_CODE, 1}, {A, I::ITEM_TYPE_GEM, 50},
     {A, I::ITEM_TYPE_COIN, 400}, {A, I::ITEM_TYPE_SCROLL_ARMOR, 5}},
    {{A, I::ITEM_TYPE_PLAYING_BASIC_WAEPON_WAND_CODE, 1}, {A, I::ITEM_TYPE_GEM, 60}, {A, I::ITEM_TYPE_COIN, 400},
     {A, I::ITEM_TYPE_SCROLL_PET, 5}},
    {{A, I::ITEM_TYPE_PLAYING_BASIC_WAEPON_WOODEN_BAT_CODE, 1}, {A, I::ITEM_TYPE_SILVER_KEY, 1},
     {A, I::ITEM_TYPE_COIN, 400}, {A, I::ITEM_TYPE_SCROLL_ACCESSORY, 5}},
};

const RewardList kFirstBuy = {
    {A, I::ITEM_TYPE_SCROLL_WEAPON, 10}, {A, I::ITEM_TYPE_SCROLL_ARMOR, 10},      {A, I::ITEM_TYPE_SCROLL_ACCESSORY, 10},
    {A, I::ITEM_TYPE_SCROLL_PET, 10},    {A, I::ITEM_TYPE_SCROLL_SMARTWATCH, 10}, {A, I::ITEM_TYPE_SCROLL_BALL, 10},
};

const RewardList kDailyPackage[3] = {
    {{A, I::ITEM_TYPE_GEM, 30}, {A, I::ITEM_TYPE_COIN, 1000}, {A, I::ITEM_TYPE_ACTIONPOINT, 5}},
    {{A, I::ITEM_TYPE_SILVER_KEY, 1}, {A, I::ITEM_TYPE_COIN, 3000}, {A, I::ITEM_TYPE_ACTIONPOINT, 20},
     {A, I::ITEM_TYPE_GEM, 50}},
    {{A, I::ITEM_TYPE_GOLD_KEY, 1}, {A, I::ITEM_TYPE_SILVER_KEY, 1}, {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 50},
     {A, I::ITEM_TYPE_ACTIONPOINT, 20}},
};

// Only list 0 holds records; lists 1 to 9 stay empty.
const RewardList kEventPackage0 = {
    {HEAD, 15, 1}, {BODY, 9, 1}, {A, I::ITEM_TYPE_GEM, 1000}, {A, I::ITEM_TYPE_RESURRECTION_KIT, 5}};

// Head costumes 13 and 14 are the ids that the head costume shop list marks as purchased once the
// event-package count passes 0 and 1, so the ids must change in both places together.
const RewardList kPackage[10] = {
    {{A, I::ITEM_TYPE_GEM, 400}, {A, I::ITEM_TYPE_COIN, 5000}, {HEAD, 13, 1}, {A, I::ITEM_TYPE_RESURRECTION_KIT, 5}},
    {{A, I::ITEM_TYPE_GOLD_KEY, 3}, {A, I::ITEM_TYPE_GEM, 1000}, {A, I::ITEM_TYPE_COIN, 10000}, {HEAD, 14, 1}},
    {{A, I::ITEM_TYPE_GOLD_KEY, 5}, {A, I::ITEM_TYPE_GEM, 1500}, {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 100},
     {A, I::ITEM_TYPE_RESURRECTION_KIT, 10}},
    {{A, I::ITEM_TYPE_GOLD_KEY, 5}, {A, I::ITEM_TYPE_GEM, 1500}, {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 100},
     {A, I::ITEM_TYPE_RESURRECTION_KIT, 10}},
    {{A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 1}, {A, I::ITEM_TYPE_GOLD_KEY, 8}, {A, I::ITEM_TYPE_GEM, 2500},
     {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 160}},
    {{A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 1}, {A, I::ITEM_TYPE_GOLD_KEY, 8}, {A, I::ITEM_TYPE_GEM, 2500},
     {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 160}},
    {{A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 1}, {A, I::ITEM_TYPE_GOLD_KEY, 10}, {A, I::ITEM_TYPE_GEM, 3500},
     {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 200}},
    {{A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 1}, {A, I::ITEM_TYPE_GOLD_KEY, 10}, {A, I::ITEM_TYPE_GEM, 3500},
     {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 200}},
    {{A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 2}, {A, I::ITEM_TYPE_GOLD_KEY, 15}, {A, I::ITEM_TYPE_GEM, 6000},
     {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 300}, {A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 3},
     {A, I::ITEM_TYPE_GOLD_KEY, 30}, {A, I::ITEM_TYPE_GEM, 10000}, {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 600}},
    {},
};

// The random codes are resolved at grant time, not here: 20201 passes IsNamedRandomCode and
// becomes one GetGachaItem draw per unit of value.
const RewardList kAttendance[7] = {
    {{A, I::ITEM_TYPE_GEM, 100}},
    {{A, I::ITEM_TYPE_RANDOM_RARE_WEAPON_CODE, 1}, {A, I::ITEM_TYPE_GOLD_KEY, 1}},
    {{A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 30}},
    {{A, I::ITEM_TYPE_GEM, 100}},
    {{A, I::ITEM_TYPE_GEM, 100}},
    {{A, I::ITEM_TYPE_GEM, 100}},
    {{A, I::ITEM_TYPE_RANDOM_EPIC_ARMOR_CODE, 1}},
};

// ---- per-scene caches: built at first read, shared by every reader ---------------------------

struct Caches {
    std::optional<std::array<RewardList, 5>> newbie;
    std::optional<RewardList> firstBuy;
    std::optional<std::array<RewardList, 3>> dailyPackage;
    std::optional<std::array<RewardList, 10>> eventPackage;
    std::optional<std::array<RewardList, 10>> package;
    std::optional<std::array<RewardList, 7>> attendance;
    // Unlike the fixed lists, these stay unset until a read finds at least one stored entry.
    std::optional<DB_ItemRewards::SeasonList> seasonFree, seasonPaid;
    // Borrowed, as is the lobby pointer below: nothing here deletes them, so whoever installs one
    // must keep it alive while it is installed. Null selects the default object stored beside it.
    AcheiveTarget* target = nullptr;
    ProfileRewardTarget profile;  // the target while nothing else is installed
    AcheiveLobby* lobby = nullptr;
    RecordingAcheiveLobby recording;
};

// Installed services share this state with the lists, so a fresh scene state starts again with the
// default target and lobby.
Caches& caches() { return qx::Scene::Get().State<Caches>(); }

// The getters return mutable references, so they hand out this copy and the constant tables stay
// unchanged.
template <size_t N>
std::array<RewardList, N> Copy(const RewardList (&src)[N]) {
    std::array<RewardList, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = src[i];
    return out;
}

// Returns null while there is nothing to show, so callers must test the pointer. A non-null result
// points into the scene's cache and stays valid as long as that state does.
const DB_ItemRewards::SeasonList* BuildSeasonList(std::optional<DB_ItemRewards::SeasonList>& cache,
                                            const std::string& keyText) {
    if (cache) return &*cache;
    // A missing length reads as 0, and a zero or negative length leaves the list empty, which ends
    // in the null return.
    const int n = EncryptedPlayerPrefs::GetInt(HXConfig::BATTLE_PASS_REWARD_LENGTH, 0);
    DB_ItemRewards::SeasonList list;
    // A text that gives no record is kept as an empty optional instead of being dropped, so
    // position i in the list still matches key number i.
    for (int i = 0; i < n; ++i)
        list.push_back(DB_Item::SET_REWARD(EncryptedPlayerPrefs::GetString(DB_ItemRewards::SeasonRewardKey(keyText, i))));
    if (list.empty()) return nullptr;  // tried again at the next read
    cache = std::move(list);
    return &*cache;
}

}  // namespace

std::array<RewardList, 5>& DB_ItemRewards::GET_NEWBIE_REWARD_ITEM_LIST() {
    auto& c = caches().newbie;
    if (!c) c = Copy(kNewbie);
    return *c;
}

RewardList& DB_ItemRewards::GET_ITEM_FIRST_BUY_REWARD() {
    auto& c = caches().firstBuy;
    if (!c) c = kFirstBuy;
    return *c;
}

std::array<RewardList, 3>& DB_ItemRewards::GET_ITEM_DAILY_PAKAGE_LIST() {
    auto& c = caches().dailyPackage;
    if (!c) c = Copy(kDailyPackage);
    return *c;
}

std::array<RewardList, 10>& DB_ItemRewards::GET_ITEM_EVENT_PAKAGE_LIST() {
    auto& c = caches().eventPackage;
    if (!c) {
        // Creates all ten lists empty; only the first is then filled, and any index from 0 to 9
        // can be read.
        c.emplace();
        (*c)[0] = kEventPackage0;
    }
    return *c;
}

std::array<RewardList, 10>& DB_ItemRewards::GET_ITEM_PAKAGE_LIST() {
    auto& c = caches().package;
    if (!c) c = Copy(kPackage);
    return *c;
}

std::array<RewardList, 7>& DB_ItemRewards::GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST() {
    auto& c = caches().attendance;
    if (!c) c = Copy(kAttendance);
    return *c;
}

// The number is padded to at least two digits: 3 gives "_03", 12 gives "_12" and 100 gives "_100".
// Stored entries are found only under exactly this spelling.
std::string DB_ItemRewards::SeasonRewardKey(const std::string& keyText, int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", i);
    return keyText + "_" + digits;
}

const DB_ItemRewards::SeasonList* DB_ItemRewards::GET_ITEM_BATTLE_PASS_FREE_LIST() {
    return BuildSeasonList(caches().seasonFree, HXConfig::BATTLE_PASS_NORMAL_REWARD);
}

const DB_ItemRewards::SeasonList* DB_ItemRewards::GET_ITEM_BATTLE_PASS_PAID_LIST() {
    return BuildSeasonList(caches().seasonPaid, HXConfig::BATTLE_PASS_PAID_REWARD);
}

// ---- services ----------------------------------------------------------------------------------

void DB_ItemRewards::InstallTarget(AcheiveTarget* target) { caches().target = target; }
// Chosen at each call, so installing a target takes effect from the next grant and installing null
// brings the profile back.
AcheiveTarget* DB_ItemRewards::Target() {
    Caches& c = caches();
    return c.target ? c.target : &c.profile;
}
void DB_ItemRewards::InstallLobby(AcheiveLobby* lobby) { caches().lobby = lobby; }
AcheiveLobby& DB_ItemRewards::Lobby() {
    Caches& c = caches();
    return c.lobby ? *c.lobby : c.recording;
}
// Gives the recording lobby even while another one is installed; in that case grants do not reach
// it.
RecordingAcheiveLobby& DB_ItemRewards::DefaultLobby() { return caches().recording; }

// ---- the grant ---------------------------------------------------------------------------------

namespace {

// Only writes the log line. The grant goes on with the next record, and the refused one still
// appears in the list passed to the popup.
void LogRefused(const AcheiveItem& r, const char* why) {
    OS_Support::LogError("<Color=Red>[ DB_Item ] Acheive_Completed refused code " + std::to_string(r.acheiveItemSubType) + " x" +
                         std::to_string(r.value) + ": " + why + "</Color>\n");
}

// kindIndex is a position in DB_Item::SCROLL_CODES, so these cases must keep that array's order;
// otherwise the popup would name one scroll while the profile gains another.
void AddScroll(AcheiveTarget& t, int kindIndex, int n) {
    switch (kindIndex) {
        case 0: t.plusUser_Scroll_Weapon(n); break;
        case 1: t.plusUser_Scroll_Armor(n); break;
        case 2: t.plusUser_Scroll_Accessory(n); break;
        case 3: t.plusUser_Scroll_Pet(n); break;
        case 4: t.plusUser_Scroll_SmartWatch(n); break;
        case 5: t.plusUser_Scroll_Ball(n); break;
        default: break;
    }
}

// Has to be asked before GrantEquipmentCode: a basic code such as 20011 has hundreds digit 0,
// which that routine refuses as a grade for a fixed item.
bool IsBasicCode(int code) {
    for (int c : DB_Item::BASIC_ITEM_CODES)
        if (c == code) return true;
    return false;
}

// The 28 named random codes: grade digit 0-3, subtype digit 0, category digit 0-6.
bool IsNamedRandomCode(int code) {
    // For 20206 r is 206: category digit 6, grade digit 2, tens digit 0, so it is accepted. 20110
    // fails because its last two digits are 10, and 20400 fails because it lies beyond 306.
    const int r = code - 20000;
    return r >= 0 && r <= 306 && (r % 100) <= 6 && (r / 100) <= 3 && ((r % 100) / 10) == 0;
}

void Keep(std::vector<OwnedItemPtr>& items, OwnedItemPtr item) {
    if (item) items.push_back(std::move(item));  // a draw that made nothing leaves no slot
}

// Any other code of 20000-20999: a fixed item whose grade (hundreds) and subtype (tens) count
// from 1, or, with a 0 subtype or category digit, one more random item for the box draw (the
// random unique and legend codes of the reward texts). Codes that would name no item are
// refused instead of reaching the inventory.
void GrantEquipmentCode(AcheiveTarget& t, const AcheiveItem& r, std::vector<OwnedItemPtr>& items) {
    // 20345 leaves 345, which splits into category 5, subtype 4 and grade digit 3: the fourth
    // smart watch in the third grade.
    const int rest = r.acheiveItemSubType - 20000;
    const int category = rest % 10;
    const int subtype = (rest % 100) / 10;
    const int gradeDigit = (rest % 1000) / 100;
    if (category > 6) return LogRefused(r, "no such category");
    if (category == 0 || subtype == 0) {
        // In this branch the grade digit counts from 0, so 20500 is the top grade and 20600 is
        // refused. The fixed items below count from 1 and accept digits 1 to 6.
        if (gradeDigit + 1 > 6) return LogRefused(r, "no such grade");
        // With no category given, the subtype must exist in whichever category is drawn; 4 is the
        // smallest subtype count among the six categories.
        const int subtypeLimit = category == 0 ? 4 : DB_Item::SubtypeCount(category);
        if (subtype > subtypeLimit) return LogRefused(r, "no such subtype");
        for (int i = 0; i < r.value; ++i) Keep(items, t.GetGachaItem(r.acheiveItemSubType, true));
        return;
    }
    if (gradeDigit < 1 || gradeDigit > 6) return LogRefused(r, "no such grade");
    if (subtype > DB_Item::SubtypeCount(category)) return LogRefused(r, "no such subtype");
    Keep(items, t.AddEquipmentItemFromGetting(DB_Item::UNEQUIPED, DB_Item::KindOfCategoryDigit(category), gradeDigit,
                                              subtype, 1, true));
}

}  // namespace

// Resolves the installed target and lobby, or their defaults, and passes them to the overload that
// does the work.
void DB_ItemRewards::Acheive_Completed(const RewardList& list, bool isTouch, bool popUpActive, bool isCashItem) {
    Acheive_Completed(list, isTouch, popUpActive, isCashItem, *Target(), Lobby());
}

// Empty season entries are dropped here, so positions in the granted list can differ from
// positions in the season list.
void DB_ItemRewards::Acheive_Completed_Season(const SeasonList& list, bool isTouch, bool popUpActive, bool isCashItem) {
    RewardList records;
    for (const auto& entry : list)
        if (entry) records.push_back(*entry);
    Acheive_Completed(records, isTouch, popUpActive, isCashItem);
}

// Each record either takes a branch that ends in continue or falls through to the equipment code
// tests at the end of the loop. Amounts go straight to the target, while created items are also
// collected for the popup.
void DB_ItemRewards::Acheive_Completed(const RewardList& list, bool isTouch, bool popUpActive, bool isCashItem,
                                       AcheiveTarget& t, AcheiveLobby& lobby) {
    std::vector<OwnedItemPtr> items;
    RewardList work = list;  // the caller's records are shared caches: never changed here

    // The length is read again at every step: an all-random scroll appends the scrolls it
    // turned into, and they are granted in this same walk.
    for (size_t i = 0; i < work.size(); ++i) {
        // Taken as values, not references, because appending to work further down can move its
        // storage.
        const int kind = work[i].acheiveItemType;
        const int code = work[i].acheiveItemSubType;
        const int n = work[i].value;

        // A record whose kind is itself an equipment kind grants nothing. Equipment is granted
        // when that same code stands in the second field under ITEM_TYPE_OLD_ACHIVEMENT.
        if (kind >= DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON && kind <= DB_Item::ITEM_TYPE_EQUIPMENT_BALL) continue;
        if (kind == DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN || kind == DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN ||
            kind == DB_Item::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN) {
            // The costume id travels in the argument where equipment passes its subtype, with the
            // grade fixed at 1.
            Keep(items, t.AddEquipmentItemFromGetting(DB_Item::UNEQUIPED, kind, 1, code, 1, true));
            continue;
        }
        if (kind == DB_Item::ITEM_TYPE_ETC) continue;
        if (kind != DB_Item::ITEM_TYPE_OLD_ACHIVEMENT) {
            if (OS_Support::LOG_DB) OS_Support::LogError("Purchase_Completed Non Item\n");
            continue;
        }

        // Inside these cases continue moves on to the next record; only the default's break leads
        // to the code range tests after the switch.
        switch (code) {
            case DB_Item::ITEM_TYPE_COIN: t.plusCoin(n); continue;
            case DB_Item::ITEM_TYPE_GEM:
                t.plusGem(n);
                // Tested after the gems are added, because it reads the new balance: the grant
                // that lifts the player to the normal box price is the one that refreshes a locked
                // shop.
                if (lobby.isShopLock() && t.getGem() >= HXConfig::ITEM_GACHA_NORMAL_PRICE) {
                    lobby.MenuLockCheck();
                    lobby.ShopInit();
                }
                continue;
            case DB_Item::ITEM_TYPE_GEM_PIECE: t.plusGemPiece(n); continue;
            case DB_Item::ITEM_TYPE_RESURRECTION_KIT: t.plusResurectionKit(n); continue;
            case DB_Item::ITEM_TYPE_SCROLL_WEAPON: t.plusUser_Scroll_Weapon(n); continue;
            case DB_Item::ITEM_TYPE_SCROLL_ARMOR: t.plusUser_Scroll_Armor(n); continue;
            case DB_Item::ITEM_TYPE_SCROLL_ACCESSORY: t.plusUser_Scroll_Accessory(n); continue;
            case DB_Item::ITEM_TYPE_SCROLL_PET: t.plusUser_Scroll_Pet(n); continue;
            case DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH: t.plusUser_Scroll_SmartWatch(n); continue;
            case DB_Item::ITEM_TYPE_SCROLL_BALL: t.plusUser_Scroll_Ball(n); continue;
            case DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE: t.plusUserRandomScrollPiece(n); continue;
            case DB_Item::ITEM_TYPE_ACTIONPOINT: t.plusActionPoint(n); continue;
            case DB_Item::ITEM_TYPE_SILVER_KEY: t.plusSilverKey(n); continue;
            case DB_Item::ITEM_TYPE_SILVER_KEY_PIECE: t.plusSilverKeyPiece(n); continue;
            case DB_Item::ITEM_TYPE_GOLD_KEY: t.plusGoldKey(n); continue;
            case DB_Item::ITEM_TYPE_TARGET_RANDOM_SCROLL: {
                // One draw picks the kind for the whole amount: a value of 5 gives five scrolls of
                // a single kind. The result indexes a six-entry array, so it must stay within 0 to
                // 5.
                const int k = TablesRandom::PlainRange(0, 6);
                work[i].acheiveItemSubType = DB_Item::SCROLL_CODES[k];  // the popup shows the scroll picked
                AddScroll(t, k, n);
                continue;
            }
            case DB_Item::ITEM_TYPE_ALL_RANDOM_SCROLL: {
                // Here each scroll is drawn separately and tallied by kind. With n = 5 and draws
                // 0, 0, 3, 0, 5 the counts are 3, 0, 0, 1, 0, 1, so records for 3 weapon, 1 pet
                // and 1 ball scroll are appended.
                std::array<int, 6> counts{};
                for (int d = 0; d < n; ++d) ++counts[TablesRandom::PlainRange(0, 6)];
                // Nothing is added to the profile at this point; the appended records do that when
                // the walk reaches them. They carry plain scroll codes, which append nothing
                // further, so the walk ends.
                for (int k = 0; k < 6; ++k)
                    if (counts[k] >= 1) work.push_back({DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::SCROLL_CODES[k], counts[k]});
                continue;
            }
            case DB_Item::ITEM_TYPE_ALL_SCROLL:
                // Gives n of every kind, so a value of 5 adds 30 scrolls in all, yet the popup
                // still receives the single original record.
                for (int k = 0; k < 6; ++k) AddScroll(t, k, n);
                continue;
            case DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON:
            case DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR:
            case DB_Item::ITEM_TYPE_EQUIPMENT_PET:
            case DB_Item::ITEM_TYPE_EQUIPMENT_ACCESSORY:
            case DB_Item::ITEM_TYPE_EQUIPMENT_SMARTWATCH:
            case DB_Item::ITEM_TYPE_EQUIPMENT_BALL:
                // For these codes the value is not an amount but two packed numbers: 34 is passed
                // on as 3 and 4, and one item is requested.
                Keep(items, t.GetEquipmentItem(code, n / 10, n % 10, true));
                continue;
            case DB_Item::ITEM_TYPE_PLAYING_GEM_PIECE:
            case DB_Item::ITEM_TYPE_PLAYING_RANDOM_SCROLL_PIECE:
            case DB_Item::ITEM_TYPE_PLAYING_SILVER_KEY_PIECE:
            case DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM:
            case DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM:
                // One separate draw for each unit of value; a zero or negative value draws
                // nothing.
                for (int d = 0; d < n; ++d) Keep(items, t.GetGachaItem(code, true));
                continue;
            default: break;
        }
        // These exact matches must come before the wider 20000 to 20999 range, which contains them
        // too and reads their digits differently.
        if (IsBasicCode(code) || IsNamedRandomCode(code)) {
            for (int d = 0; d < n; ++d) Keep(items, t.GetGachaItem(code, true));
        } else if (code >= 20000 && code <= 20999) {
            GrantEquipmentCode(t, work[i], items);
        }
        // any other code: nothing, and the record still reaches the popup
    }

    // Called once per grant after every record is applied, even for an empty list or when no popup
    // is wanted.
    lobby.Piece_LC();
    // Passes work rather than the caller's list, so the popup sees the scroll kinds that were
    // actually picked along with the appended records.
    if (popUpActive) lobby.ShowPopUp(work, items, true, isTouch, isCashItem);
}
