/*
 * Keeps the player's values in memory over the encrypted and plain settings stores, and tells the
 * screens, sound and cloud save of changes through ProfileLinks. A getter usually loads its field
 * on first use, when the field still holds a "not loaded" mark, and a setter stores the value,
 * updates the field and then calls any refresh link. The encrypted setters end in WriteThrough,
 * which commits at once unless a WriteBatch or FrameWrites scope is open. That scope count and the
 * loaded flag live in the scene's state, so the static functions work without an instance. Times
 * are seconds from the linked clock, and some setters correct or reset related values too.
 */
#include "profile/DB_PlayerGameData.h"

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "profile/ProfileGlobal.h"
#include "profile/ProfileTables.h"
#include "base/ServerClock.h"
#include "base/BaseLinks.h"
#include "engine/links.h"

namespace {
// Held by the scene and not by the profile object, so the static preference functions and the
// scopes share one count.
struct ProfileStatics {
    bool isInited = false;
    int heldWrites = 0;  // open WriteBatch scopes
};
ProfileStatics& Statics() { return qx::Scene::Get().State<ProfileStatics>(); }
// Writes go to the store's writer at once, each in a small transaction of its own, in order.
// The durable, waited-for save comes with Save, focus loss and quit.
void WriteThrough() {
    // With a scope open the change stays in the store's memory, and a later commit takes it along
    // with the others.
    if (Statics().heldWrites == 0) PlayerPrefs::Database().CommitIfDirty();
}
}  // namespace

DB_PlayerGameData::WriteBatch::WriteBatch() { ++Statics().heldWrites; }

DB_PlayerGameData::WriteBatch::~WriteBatch() {
    // Only the outermost scope commits: with two nested ones the count goes from 2 to 1 without a
    // write, then from 1 to 0 with one commit for all the changes.
    if (--Statics().heldWrites == 0) WriteThrough();
}

DB_PlayerGameData::FrameWrites::FrameWrites() { ++Statics().heldWrites; }

// Unlike WriteBatch, closing this scope commits nothing, even at zero. The held changes wait for
// the next setter outside a scope, or for another commit.
DB_PlayerGameData::FrameWrites::~FrameWrites() { --Statics().heldWrites; }

// Creates the profile object when the scene has none, so a first call can have that side effect.
DB_PlayerGameData* DB_PlayerGameData::Ins() { return qx::FindOrCreateService<DB_PlayerGameData>("DB_PlayerGameData"); }

// Returns a reference, so the same call serves to read the flag and to set it. The title's routine
// polls it to learn that the load has ended.
bool& DB_PlayerGameData::isInited() { return Statics().isInited; }

void DB_PlayerGameData::Awake() { scene().setService<DB_PlayerGameData>(this); }
void DB_PlayerGameData::OnDestroy() { scene().clearService<DB_PlayerGameData>(this); }

ProfileLinks& DB_PlayerGameData::links() { return qx::Links<ProfileLinks>(scene()); }

// ---- stored-settings layer ------------------------------------------------------------------------

std::string DB_PlayerGameData::UidText() { return UserPrefs::UidText(); }

int DB_PlayerGameData::GetPrefInt(std::string_view KEY, int BASE) { return EncryptedPlayerPrefs::GetInt(PrefKey(KEY), BASE); }
// In the setters BASE is the value to store; in the getters it is the default for a missing key.
void DB_PlayerGameData::SetPrefInt(std::string_view KEY, int BASE) {
    EncryptedPlayerPrefs::SetInt(PrefKey(KEY), BASE);
    WriteThrough();
}
int64_t DB_PlayerGameData::GetPrefLong(std::string_view KEY, int64_t BASE) {
    return EncryptedPlayerPrefs::GetLong(PrefKey(KEY), BASE);
}
void DB_PlayerGameData::SetPrefLong(std::string_view KEY, int64_t BASE) {
    EncryptedPlayerPrefs::SetLong(PrefKey(KEY), BASE);
    WriteThrough();
}
float DB_PlayerGameData::GetPrefFloat(std::string_view KEY, float BASE) {
    return EncryptedPlayerPrefs::GetFloat(PrefKey(KEY), BASE);
}
void DB_PlayerGameData::SetPrefFloat(std::string_view KEY, float BASE) {
    EncryptedPlayerPrefs::SetFloat(PrefKey(KEY), BASE);
    WriteThrough();
}
double DB_PlayerGameData::GetPrefDouble(std::string_view KEY, double BASE) {
    return EncryptedPlayerPrefs::GetDouble(PrefKey(KEY), BASE);
}
void DB_PlayerGameData::SetPrefDouble(std::string_view KEY, double BASE) {
    EncryptedPlayerPrefs::SetDouble(PrefKey(KEY), BASE);
    WriteThrough();
}
bool DB_PlayerGameData::GetPrefBool(std::string_view KEY, bool BASE) { return EncryptedPlayerPrefs::GetBool(PrefKey(KEY), BASE); }
void DB_PlayerGameData::SetPrefBool(std::string_view KEY, bool BASE) {
    EncryptedPlayerPrefs::SetBool(PrefKey(KEY), BASE);
    WriteThrough();
}
std::string DB_PlayerGameData::GetPrefString(std::string_view KEY, std::string_view BASE) {
    return EncryptedPlayerPrefs::GetString(PrefKey(KEY), BASE);
}
// Hands back a copy of the text it was given, so a caller can store and use a value in one
// expression.
std::string DB_PlayerGameData::SetPrefString(std::string_view KEY, std::string_view BASE) {
    EncryptedPlayerPrefs::SetString(PrefKey(KEY), BASE);
    WriteThrough();
    return std::string(BASE);
}
// Doesn't call WriteThrough as the setters do, so no commit is asked for here.
void DB_PlayerGameData::DeletePref(std::string_view KEY) { EncryptedPlayerPrefs::DeleteKey(PrefKey(KEY)); }

// ---- the lazy pattern -----------------------------------------------------------------------------

int DB_PlayerGameData::loadInt(int& field, std::string_view key, int def) {
    // -1 means "not loaded yet". The default is kept in memory only and isn't written to the
    // store. A value that really is -1 works too, but is looked up again at each call.
    if (field == -1) field = GetPrefInt(key, def);
    return field;
}
void DB_PlayerGameData::storeInt(int& field, std::string_view key, int v) {
    // Goes to the store first and then to the field, so later reads are served from memory with
    // the value just written.
    SetPrefInt(key, v);
    field = v;
}
// The mark is a parameter because -1 can be a real value for some times; those fields use -2 as
// "not loaded".
int64_t DB_PlayerGameData::loadLong(int64_t& field, int64_t mark, std::string_view key, int64_t def) {
    if (field == mark) field = GetPrefLong(key, def);
    return field;
}
void DB_PlayerGameData::storeLong(int64_t& field, std::string_view key, int64_t v) {
    SetPrefLong(key, v);
    field = v;
}
// Volumes live in the plain store under the bare key, without PrefKey. A missing one reads as 1.0,
// full volume, and -1 is free as the mark because it is no volume.
float DB_PlayerGameData::loadVolume(float& field, std::string_view key) {
    if (field == -1.0f) field = PlayerPrefs::GetFloat(key, 1.0f);
    return field;
}
// No commit is asked for here, so dragging a slider through many values doesn't cause one per
// step.
void DB_PlayerGameData::storeVolume(float& field, std::string_view key, float v) {
    PlayerPrefs::SetFloat(key, v);
    field = v;
}

// ---- currencies and materials ------------------------------------------------------------------------

#define QX_BALANCE_IMPL(Name, field, key, def, refresh) \
    int DB_PlayerGameData::get##Name() { return loadInt(field, key, def); } \
    void DB_PlayerGameData::set##Name(int value) { \
        storeInt(field, key, value); \
        refresh; \
    }
// Each line makes a getter and a setter. The last argument runs after the field is updated, so a
// screen that reads the balance back sees the new one; in it, value is the setter's parameter.
// Several refreshes are joined by commas inside parentheses, which keeps them a single macro
// argument.
QX_BALANCE_IMPL(Coin, user_coin_, HXConfig::USER_COIN, HXConfig::USER_FIRST_ACCOUNT_COIN,
                links().UserDataInit(ProfileLinks::MAIN_USER_COIN, value))
QX_BALANCE_IMPL(Gem, user_gem_, HXConfig::USER_GEM, HXConfig::USER_FIRST_ACCOUNT_GEM,
                links().UserDataInit(ProfileLinks::MAIN_USER_GEM, value))
QX_BALANCE_IMPL(GemPiece, user_gem_piece_, HXConfig::USER_GEM_PIECE, HXConfig::USER_FIRST_ACCOUNT_GEM_PIECE,
                (links().UserDataInit(ProfileLinks::MAIN_USER_GEM, getGem()), links().EtcPiece(), links().Piece_LC()))
QX_BALANCE_IMPL(SilverKey, user_SilverKey_, HXConfig::USER_SILVER_KEY, HXConfig::USER_FIRST_ACCOUNT_SILVER_KEY,
                links().EtcItem_Key())
QX_BALANCE_IMPL(SilverKeyPiece, user_SilverKeyPiece_, HXConfig::USER_SILVER_KEY_PIECE,
                HXConfig::USER_FIRST_ACCOUNT_SILVER_KEY_PIECE, (links().EtcPiece(), links().Piece_LC()))
QX_BALANCE_IMPL(GoldKey, user_GoldKey_, HXConfig::USER_GOLD_KEY, HXConfig::USER_FIRST_ACCOUNT_GOLD_KEY, links().EtcItem_Key())
QX_BALANCE_IMPL(GoldKeyPiece, user_GoldKeyPiece_, HXConfig::USER_GOLD_KEY_PIECE, HXConfig::USER_FIRST_ACCOUNT_GOLD_KEY_PIECE,
                links().EtcPiece())
QX_BALANCE_IMPL(ResurectionKit, resurectionKit_, HXConfig::USER_RESURECTION_KIT, HXConfig::USER_FIRST_ACCOUNT_RESURECTION_KIT,
                links().EtcItem_ResurrectionKit())
QX_BALANCE_IMPL(UserRandomScrollPiece, user_random_scroll_piece_, HXConfig::USER_RANDOM_SCROLL_PIECE,
                HXConfig::USER_FIRST_ACCOUNT_RANDOM_SCROLL_PIECE, (links().EtcPiece(), links().Piece_LC()))
QX_BALANCE_IMPL(User_Scroll_Weapon, user_scroll_weapon_, HXConfig::USER_SCROLL_WEAPON, HXConfig::USER_FIRST_ACCOUNT_SCROLL_WEAPON,
                links().EtcItem_Scroll())
QX_BALANCE_IMPL(User_Scroll_Armor, user_scroll_armor_, HXConfig::USER_SCROLL_ARMOR, HXConfig::USER_FIRST_ACCOUNT_SCROLL_ARMOR,
                links().EtcItem_Scroll())
QX_BALANCE_IMPL(User_Scroll_Accessory, user_scroll_accessory_, HXConfig::USER_SCROLL_ACCESSORY,
                HXConfig::USER_FIRST_ACCOUNT_SCROLL_ACC, links().EtcItem_Scroll())
QX_BALANCE_IMPL(User_Scroll_Pet, user_scroll_pet_, HXConfig::USER_SCROLL_PET, HXConfig::USER_FIRST_ACCOUNT_SCROLL_PET,
                links().EtcItem_Scroll())
QX_BALANCE_IMPL(User_Scroll_SmartWatch, user_scroll_smartwatch_, HXConfig::USER_SCROLL_SMARTWATCH,
                HXConfig::USER_FIRST_ACCOUNT_SCROLL_SMARTWATCH, links().EtcItem_Scroll())
QX_BALANCE_IMPL(User_Scroll_Ball, user_scroll_ball_, HXConfig::USER_SCROLL_BALL, HXConfig::USER_FIRST_ACCOUNT_SCROLL_BALL,
                links().EtcItem_Scroll())
#undef QX_BALANCE_IMPL

int DB_PlayerGameData::getUserGamePlayCount() {
    // No refresh goes with this counter, so it uses the helpers directly and not the balance
    // macro.
    return loadInt(user_game_play_count_, HXConfig::USER_GAME_PLAY_COUNT, HXConfig::USER_FIRST_ACCOUNT_GAME_PLAY_COUNT);
}
void DB_PlayerGameData::setUserGamePlayCount(int v) { storeInt(user_game_play_count_, HXConfig::USER_GAME_PLAY_COUNT, v); }

// ---- shop counters -----------------------------------------------------------------------------------

int DB_PlayerGameData::getAdvertisingRoulettePlayCount() {
    return loadInt(advertisingRoulettePlayCount_, HXConfig::ADVERTISING_ROULETTE_COUNT, 0);
}
void DB_PlayerGameData::setAdvertisingRoulettePlayCount(int v) {
    storeInt(advertisingRoulettePlayCount_, HXConfig::ADVERTISING_ROULETTE_COUNT, v);
}
int DB_PlayerGameData::getEventPackageBuyCount() { return loadInt(eventPackageBuyCount_, HXConfig::EVENT_PACKAGE_BUY_COUNT, 0); }
void DB_PlayerGameData::setEventPackageBuyCount(int v) { storeInt(eventPackageBuyCount_, HXConfig::EVENT_PACKAGE_BUY_COUNT, v); }

namespace {
// The first call builds one entry per key, 0 where nothing is stored. Later calls return the same
// shared vector, so a caller that edits it changes the kept values without storing them; the
// change reaches the store only through the matching setter.
template <size_t N>
std::shared_ptr<std::vector<int>> LoadCounters(std::shared_ptr<std::vector<int>>& kept,
                                               const std::array<std::string, N>& keys) {
    // An empty kept vector counts as not loaded and is read again from the store.
    if (kept && !kept->empty()) return kept;
    kept = std::make_shared<std::vector<int>>(N);
    for (size_t i = 0; i < N; ++i) (*kept)[i] = DB_PlayerGameData::GetPrefInt(keys[i], 0);
    return kept;
}
// Writes the entries one by one, and each SetPrefInt commits by itself unless the caller holds a
// WriteBatch. A shorter array leaves the stored values of the remaining keys as they were.
template <size_t N>
void StoreCounters(std::shared_ptr<std::vector<int>>& kept, const std::array<std::string, N>& keys,
                   std::shared_ptr<std::vector<int>> values) {
    // A null pointer changes neither the store nor the kept vector.
    if (!values) return;
    // A longer array than there are keys has nowhere to go; its extra entries are not stored.
    for (size_t i = 0; i < values->size() && i < N; ++i) DB_PlayerGameData::SetPrefInt(keys[i], (*values)[i]);
    // The caller's vector itself is kept, not a copy, so the caller's later edits to it show in
    // the getter.
    kept = std::move(values);
}
}  // namespace

std::shared_ptr<std::vector<int>> DB_PlayerGameData::getBuyDiamondCount() {
    return LoadCounters(buyDiamondCount_, HXConfig::BUY_DIAMOND_COUNT);
}
void DB_PlayerGameData::setBuyDiamondCount(std::shared_ptr<std::vector<int>> values) {
    StoreCounters(buyDiamondCount_, HXConfig::BUY_DIAMOND_COUNT, std::move(values));
}
std::shared_ptr<std::vector<int>> DB_PlayerGameData::getBuyDailyCount() {
    return LoadCounters(buyDailyCount_, HXConfig::BUY_DAILY_PAKAGE_COUNT);
}
void DB_PlayerGameData::setBuyDailyCount(std::shared_ptr<std::vector<int>> values) {
    StoreCounters(buyDailyCount_, HXConfig::BUY_DAILY_PAKAGE_COUNT, std::move(values));
}
int DB_PlayerGameData::getFirstBuyRewardStatus() {
    return loadInt(user_first_Buy_RewardStatus_, HXConfig::FIRST_BUY_REWARD_STATUS, HXConfig::PAKAGE_DONT_PURCHASED);
}
void DB_PlayerGameData::setFirstBuyRewardStatus(int v) {
    storeInt(user_first_Buy_RewardStatus_, HXConfig::FIRST_BUY_REWARD_STATUS, v);
}
// True as soon as one purchase counter is non-zero: an event count of 0 and a single diamond
// purchase make the sum 1. The sum doesn't tell which kind was bought.
bool DB_PlayerGameData::isFirstCashItemBuy() {
    int sum = getEventPackageBuyCount();
    // The loop runs over the vector behind a temporary pointer; the profile's own member holds a
    // second reference, which keeps the vector alive until the loop ends.
    for (int v : *getBuyDiamondCount()) sum += v;
    for (int v : *getBuyDailyCount()) sum += v;
    return sum != 0;
}
int DB_PlayerGameData::getAdFree() {
    // The first read goes through the setter, so the default is written to the store too, unlike
    // in loadInt.
    if (userAdFree_ == -1) setAdFree(GetPrefInt(HXConfig::AD_FREE_STATUS, HXConfig::AD_FREE_DONT_PURCHASED));
    return userAdFree_;
}
void DB_PlayerGameData::setAdFree(int v) { storeInt(userAdFree_, HXConfig::AD_FREE_STATUS, v); }

// ---- action points, daily counters, timers ---------------------------------------------------------

int DB_PlayerGameData::getActionPoint() {
    return loadInt(user_actionpoint_, HXConfig::USER_ACTIONPOINT, HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT);
}
void DB_PlayerGameData::setActionPoint(int v) {
    // The count is stored before the links are called, so the recovery timer and the label both
    // start from the new number. This holds for spending, rewards and the recovery's own grants
    // alike.
    storeInt(user_actionpoint_, HXConfig::USER_ACTIONPOINT, v);
    links().StartActionPointTimer();
    links().UserDataInit(ProfileLinks::MAIN_USER_ACTIONPOINT, user_actionpoint_);
}
// A recovery time is set only when the spend crosses from the maximum or above to below it. With a
// maximum of 20, going from 22 to 17 starts an interval, while going from 17 to 12 leaves the
// running one alone, so spending never delays a point already on its way.
void DB_PlayerGameData::subActionPoint(int n) {
    int p = getActionPoint();
    if (p >= HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX && p - n < HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX)
        setActionPointRecoveryTime(links().getTimeNowSec() + HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER);
    // Comes after the recovery time, because setActionPoint starts the timer, which must find the
    // new due time already in place.
    setActionPoint(getActionPoint() - n);
}
int64_t DB_PlayerGameData::getActionPointRecoveryTime() {
    // -2 marks a time not yet loaded. The first read may also correct the stored time; after that
    // the field answers directly.
    if (user_actionpoint_recovery_timer_ == -2) {
        int64_t stored = GetPrefLong(HXConfig::USER_ACTIONPOINT_REACOVERY_TIER,
                                     HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER);
        // With no recorded disconnection the default is the present time, which makes the
        // difference used below about zero.
        int64_t disc = GetPrefLong(HXConfig::DIS_CONNECTED_INTERNET_TIMER, links().getTimeNowSec());
        int64_t t1 = links().getTimeNowSec();
        int64_t t2 = links().getTimeNowSec();
        // The recovery sets a due time at most one interval ahead, so a greater distance shows
        // that the stored time and the present clock don't agree. It is adjusted only while the
        // server's time is connected; otherwise the stored value is taken as it is.
        if (stored - t2 > HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER &&
            ServerClock::Status() == HXConfig::SERVER_TIME_CONNECTED)
            setActionPointRecoveryTime(stored - (disc - t1));
        else
            user_actionpoint_recovery_timer_ = stored;
    }
    return user_actionpoint_recovery_timer_;
}
// May keep a different time from the one passed in, so a caller that needs the effective due time
// has to read it back with the getter.
void DB_PlayerGameData::setActionPointRecoveryTime(int64_t v) {
    int64_t stored = GetPrefLong(HXConfig::USER_ACTIONPOINT_REACOVERY_TIER,
                                 HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER);
    int64_t disc = GetPrefLong(HXConfig::DIS_CONNECTED_INTERNET_TIMER, links().getTimeNowSec());
    int64_t t = links().getTimeNowSec();
    // A time later than the stored one, or any time while the server clock is connected, is taken
    // unchanged.
    if (stored < v || ServerClock::Status() == HXConfig::SERVER_TIME_CONNECTED) {
        SetPrefLong(HXConfig::USER_ACTIONPOINT_REACOVERY_TIER, v);
    } else {
        // Offline, a time that isn't later than the stored one is shifted by the recorded
        // disconnection minus now. With v = 1000, a disconnection at 900 and now at 960, it
        // becomes 940.
        v = v + disc - t;
        SetPrefLong(HXConfig::USER_ACTIONPOINT_REACOVERY_TIER, v);
    }
    // Takes v after any shift, so memory and store hold the same time.
    user_actionpoint_recovery_timer_ = v;
}

// The five daily values let the clock perform its daily reset before they first load.
#define QX_DAILY_IMPL(Name, field, key, def) \
    int DB_PlayerGameData::get##Name() { \
        if (field == -1) { \
            links().getDailyRewardDay(); \
            loadInt(field, key, def); \
        } \
        return field; \
    } \
    void DB_PlayerGameData::set##Name(int v) { storeInt(field, key, v); }
// The daily reset may itself set the field through the setter. loadInt tests for -1 again and then
// leaves that value alone; without a reset it loads the stored count. Loading first would keep
// yesterday's number in memory.
QX_DAILY_IMPL(ResurrectionFreeCount, user_free_resurrection_count_, HXConfig::USER_GAME_FREE_RESURECTION,
              HXConfig::USER_FIRST_FREE_RESURRECTION_COUNT)
QX_DAILY_IMPL(ActionpointAdsRemainingCount, user_actionpoint_ads_remaining_count_,
              HXConfig::USER_ACTIONPOINT_REMAINING_COUNT, HXConfig::USER_FIRST_ACTIONPOINT_RIMAINING_COUNT)
QX_DAILY_IMPL(DailyPakageSupply, daily_pakage_supply_, HXConfig::USER_DAILY_PAKAGE_SUPPLY, HXConfig::PAKAGE_PURCHASED)
QX_DAILY_IMPL(DailyPakageGrowth, daily_pakage_growth_, HXConfig::USER_DAILY_PAKAGE_GROWTH, HXConfig::PAKAGE_PURCHASED)
QX_DAILY_IMPL(DailyPakageAdvance, daily_pakage_advance_, HXConfig::USER_DAILY_PAKAGE_ADVANCE, HXConfig::PAKAGE_PURCHASED)
#undef QX_DAILY_IMPL

int DB_PlayerGameData::getTutorialRewardCount() {
    // A stored 4 is returned as 10, while the store goes on holding 4 until the setter is called.
    loadInt(tutorialRewardCount_, HXConfig::USER_TUTORIAL_REWARD_COUNT, 10);
    if (tutorialRewardCount_ <= 9) tutorialRewardCount_ = 10;  // memory only
    return tutorialRewardCount_;
}
void DB_PlayerGameData::setTutorialRewardCount(int v) { storeInt(tutorialRewardCount_, HXConfig::USER_TUTORIAL_REWARD_COUNT, v); }

// Here -1 is the default for a key never stored, so the mark has to be -2; with -1 as the mark
// each call would go back to the store.
int64_t DB_PlayerGameData::getGachaNormalFreeTimer() {
    return loadLong(user_gacha_normal_free_timer_, -2, HXConfig::USER_GACHA_BOX_NORMAL_FREE, -1);
}
// Takes a duration, while the getter returns a point in time: with the clock at 1000, passing 300
// stores 1300.
void DB_PlayerGameData::setGachaNormalFreeTimer(int64_t d) {
    storeLong(user_gacha_normal_free_timer_, HXConfig::USER_GACHA_BOX_NORMAL_FREE, links().getTimeNowSec() + d);
}
int64_t DB_PlayerGameData::getGachaPrimiumFreeTimer() {
    return loadLong(user_gacha_primium_free_timer_, -2, HXConfig::USER_GACHA_BOX_PRIMIUM_FREE, -1);
}
// Adds the present time as the normal timer's setter does, so pass seconds from now.
void DB_PlayerGameData::setGachaPrimiumFreeTimer(int64_t d) {
    storeLong(user_gacha_primium_free_timer_, HXConfig::USER_GACHA_BOX_PRIMIUM_FREE, links().getTimeNowSec() + d);
}
int64_t DB_PlayerGameData::getSupplyTimer() { return loadLong(user_supply_timer_, -2, HXConfig::USER_GACHA_BOX_SUPPLY_FREE, -1); }
// Unlike the two gacha timers, this one stores its argument as given, without adding the present
// time.
void DB_PlayerGameData::setSupplyTimer(int64_t v) { storeLong(user_supply_timer_, HXConfig::USER_GACHA_BOX_SUPPLY_FREE, v); }
int DB_PlayerGameData::getDailyAttendanceReward() { return loadInt(daily_attendance_reward_, HXConfig::DAILY_ATTENDANCE_REWARD, 0); }
void DB_PlayerGameData::setDailyAttendanceReward(int v) { storeInt(daily_attendance_reward_, HXConfig::DAILY_ATTENDANCE_REWARD, v); }
// With nothing stored, the last reward counts as exactly one day old. That default stays in memory
// and isn't written, so it is worked out afresh in a new session until the setter runs.
int64_t DB_PlayerGameData::getDailyAttendanceRewardTimer() {
    if (daily_attendance_reward_timer_ == -2)
        daily_attendance_reward_timer_ =
            GetPrefLong(HXConfig::DAILY_ATTENDANCE_REWARD_TIMER, links().getTimeNowSec() - ProfileGlobal::ONE_DAY_SECOND);
    return daily_attendance_reward_timer_;
}
void DB_PlayerGameData::setDailyAttendanceRewardTimer(int64_t v) {
    storeLong(daily_attendance_reward_timer_, HXConfig::DAILY_ATTENDANCE_REWARD_TIMER, v);
}

// ---- settings, season pass, service flags --------------------------------------------------------

int DB_PlayerGameData::getUserMoveButtonType() {
    if (user_move_button_type_ == -1) {
        // The field is filled before the link is called, so layout code that asks for the type
        // gets the answer at once and doesn't load it again. The flag tells the link whether this
        // is the first load (true) or a change by the setter (false).
        user_move_button_type_ = GetPrefInt(HXConfig::USER_MOVE_BUTTON_TYPE, 0);
        links().LayoutMoveButtons(user_move_button_type_, true);
    }
    return user_move_button_type_;
}
void DB_PlayerGameData::setUserMoveButtonType(int t) {
    storeInt(user_move_button_type_, HXConfig::USER_MOVE_BUTTON_TYPE, t);
    // Set only by a change of type, not by the first load.
    isSwapController_ = true;
    links().LayoutMoveButtons(t, false);
}
int DB_PlayerGameData::getEquipemntItemSortType() {
    return loadInt(equipemntItemSortType_, HXConfig::EQUIPMENTITEM_SORT_TYPE, ProfileTables::ITEM_SORT_SLOT);
}
void DB_PlayerGameData::setEquipemntItemSortType(int v) { storeInt(equipemntItemSortType_, HXConfig::EQUIPMENTITEM_SORT_TYPE, v); }

// A bool has no spare value to mean "not loaded", so this reads the store at each call and the
// field just mirrors the last answer. A missing key reads as true.
bool DB_PlayerGameData::getUserGameSettingVibration() {
    return userGameSettingVibration_ = GetPrefBool(HXConfig::USER_GAME_SETTING_VIBRATION, true);
}
void DB_PlayerGameData::setUserGameSettingVibration(bool v) {
    // The global copy is updated only here; the getter leaves it alone, so reading the setting
    // doesn't bring the global into line with the store.
    HXConfig::SETTING_VIBRATION_ON = v;
    SetPrefBool(HXConfig::USER_GAME_SETTING_VIBRATION, v);
    userGameSettingVibration_ = v;
}
bool DB_PlayerGameData::getUserGameSettingNotification() {
    return userGameSettingNotification_ = GetPrefBool(HXConfig::USER_GAME_SETTING_NOTIFICATION, true);
}
void DB_PlayerGameData::setUserGameSettingNotification(bool v) {
    // Works as for vibration: the global switch, the store and the field change together.
    HXConfig::SETTING_NOTIFICATION_ON = v;
    SetPrefBool(HXConfig::USER_GAME_SETTING_NOTIFICATION, v);
    userGameSettingNotification_ = v;
}
bool DB_PlayerGameData::getUserGameSettingBall_OutLine() {
    return userGameSettingBall_OutLine_ = GetPrefBool(HXConfig::USER_GAME_SETTING_BALL_OUTLINE, true);
}
void DB_PlayerGameData::setUserGameSettingBall_OutLine(bool v) {
    // The outline has no global copy, so readers have to ask the getter.
    SetPrefBool(HXConfig::USER_GAME_SETTING_BALL_OUTLINE, v);
    userGameSettingBall_OutLine_ = v;
}
int DB_PlayerGameData::getUserGameSettingGraphic() {
    return loadInt(userGameSettingGraphic_, HXConfig::USER_GAME_SETTING_GRAPHIC, HXConfig::USER_FIRST_GAME_SETTING_GRAPHIC);
}
void DB_PlayerGameData::setUserGameSettingGraphic(int v) { storeInt(userGameSettingGraphic_, HXConfig::USER_GAME_SETTING_GRAPHIC, v); }

float DB_PlayerGameData::getUserGameSettingBGM() { return loadVolume(userGameSettingBGM_, HXConfig::USER_GAME_SETTING_BGM); }
// The music's limit is master × 0.6 × its own setting: a master of 0.5 and music at 0.8 give 0.24.
// The stored value is the bare setting, 0.8.
void DB_PlayerGameData::setUserGameSettingBGM(float v) {
    PlayerPrefs::SetFloat(HXConfig::USER_GAME_SETTING_BGM, v);
    links().SetBgmMaxVolume(getUserGameSettingMasterVolume() * 0.6f * v);
    userGameSettingBGM_ = v;
}
float DB_PlayerGameData::getUserGameSettingEffectSound() {
    return loadVolume(userGameSettingEffectSound_, HXConfig::USER_GAME_SETTING_EFFECT_SOUND);
}
void DB_PlayerGameData::setUserGameSettingEffectSound(float v) {
    PlayerPrefs::SetFloat(HXConfig::USER_GAME_SETTING_EFFECT_SOUND, v);
    // Effects scale with the master volume alone, without the music's factor of 0.6.
    links().SetUiSoundVolume(getUserGameSettingMasterVolume() * v);
    userGameSettingEffectSound_ = v;
}
float DB_PlayerGameData::getUserGameSettingMasterVolume() {
    return loadVolume(userGameSettingMasterVolume_, HXConfig::USER_GAME_SETTING_MASTER_VOULUME);
}
// Both channels depend on the master, so both are sent again. A master of 0.5 with effects and
// music at 1.0 gives 0.5 for effects and 0.3 for music. The parameter is used because the field
// still holds the old master here.
void DB_PlayerGameData::setUserGameSettingMasterVolume(float v) {
    PlayerPrefs::SetFloat(HXConfig::USER_GAME_SETTING_MASTER_VOULUME, v);
    links().SetUiSoundVolume(getUserGameSettingEffectSound() * v);
    links().SetBgmMaxVolume(getUserGameSettingBGM() * 0.6f * v);
    userGameSettingMasterVolume_ = v;
}
// The three "Before" volumes are only stored and read back; setting one sends nothing to the sound
// links.
float DB_PlayerGameData::getUserGameSettingBeforeBGM() {
    return loadVolume(userGameSettingBeforeBGM_, HXConfig::USER_GAME_SETTING_BEFORE_BGM);
}
void DB_PlayerGameData::setUserGameSettingBeforeBGM(float v) {
    storeVolume(userGameSettingBeforeBGM_, HXConfig::USER_GAME_SETTING_BEFORE_BGM, v);
}
float DB_PlayerGameData::getUserGameSettingBeforeEffectSound() {
    return loadVolume(userGameSettingBeforeEffectSound_, HXConfig::USER_GAME_SETTING_EFFECT_BEFORE_SOUND);
}
void DB_PlayerGameData::setUserGameSettingBeforeEffectSound(float v) {
    storeVolume(userGameSettingBeforeEffectSound_, HXConfig::USER_GAME_SETTING_EFFECT_BEFORE_SOUND, v);
}
float DB_PlayerGameData::getUserGameSettingBeforeMasterVolume() {
    return loadVolume(userGameSettingBeforeMasterVolume_, HXConfig::USER_GAME_SETTING_MASTER_BEFORE_VOULUME);
}
void DB_PlayerGameData::setUserGameSettingBeforeMasterVolume(float v) {
    storeVolume(userGameSettingBeforeMasterVolume_, HXConfig::USER_GAME_SETTING_MASTER_BEFORE_VOULUME, v);
}

int DB_PlayerGameData::getUserGameAutoSaveCount() {
    return loadInt(userGameAutoSaveCount_, HXConfig::USER_GAME_AUTOSAVE, HXConfig::USER_FIRST_ACCOUNT_SCROLL_AUTO_SAVE_COUNT);
}
void DB_PlayerGameData::setUserGameAutoSaveCount(int v) { storeInt(userGameAutoSaveCount_, HXConfig::USER_GAME_AUTOSAVE, v); }
// Adds to the count and asks for a cloud save once it reaches the limit. With a limit of 10, going
// from 9 to 10 while connected resets it and saves; offline the 10 stays, and the next addition
// made while connected triggers the save.
void DB_PlayerGameData::plusUserGameAutoSaveCount(int n) {
    setUserGameAutoSaveCount(getUserGameAutoSaveCount() + n);
    if (getUserGameAutoSaveCount() < HXConfig::AUTO_SAVE_COUNT) return;
    if (ServerClock::Status() == HXConfig::SERVER_TIME_CONNECTED) {
        // Reset before the save is asked for, so the save finds the count at zero.
        setUserGameAutoSaveCount(0);
        links().CloudSaveForced();
    }
}

int DB_PlayerGameData::getBattlePassSeasonNo() {
    // Loads through the setter, so a stored season below the initial one causes the full reset
    // there.
    if (userBattlePassSeason_ == -1) setBattlePassSeasonNo(GetPrefInt(HXConfig::BATTLE_PASS_SEASON, HXConfig::BATTLE_PASS_SEASON_INIT));
    return userBattlePassSeason_;
}
void DB_PlayerGameData::setBattlePassSeasonNo(int s) {
    // A season below the initial one means starting afresh: purchase, both rewarded levels and
    // kills are cleared along with the season. Each of these writes commits by itself unless a
    // WriteBatch is open.
    if (s < HXConfig::BATTLE_PASS_SEASON_INIT) {
        userBattlePassSeason_ = HXConfig::BATTLE_PASS_SEASON_INIT;
        setBattlePassBuy(HXConfig::BATTLE_PASS_DONT_PURCHASED);
        setBattlePassFreeGetRewardedLevel(0);
        setBattlePassPaidGetRewardedLevel(0);
        setBattlePassKillCount(0);
        SetPrefInt(HXConfig::BATTLE_PASS_SEASON, HXConfig::BATTLE_PASS_SEASON_INIT);
    } else {
        // Moving to another valid season changes the number only; purchase, rewards and kills stay
        // as they are.
        storeInt(userBattlePassSeason_, HXConfig::BATTLE_PASS_SEASON, s);
    }
}
#define QX_PASS_IMPL(Name, field, key, def) \
    int DB_PlayerGameData::get##Name() { \
        if (field == -1) set##Name(GetPrefInt(key, def)); \
        return field; \
    } \
    void DB_PlayerGameData::set##Name(int v) { storeInt(field, key, v); }
// These getters load through their setters, so the first read also writes the value, or its
// default, back to the store.
QX_PASS_IMPL(BattlePassBuy, userBattlePassBuy_, HXConfig::BATTLE_PASS_PURCHASE_HISTORY, HXConfig::BATTLE_PASS_DONT_PURCHASED)
QX_PASS_IMPL(BattlePassFreeGetRewardedLevel, userBattlePassFreeGetRewardedLevel_, HXConfig::BATTLE_PASS_FREE_REWARDED_LEVEL,
             HXConfig::BATTLE_PASS_REWARDED_LEVEL_INIT)
QX_PASS_IMPL(BattlePassPaidGetRewardedLevel, userBattlePassPaidGetRewardedLevel_, HXConfig::BATTLE_PASS_PAID_REWARDED_LEVEL,
             HXConfig::BATTLE_PASS_REWARDED_LEVEL_INIT)
QX_PASS_IMPL(BattlePassKillCount, userBattlePassKillCount_, HXConfig::BATTLE_PASS_KILL_COUNT, HXConfig::BATTLE_PASS_KILL_COUNT_INIT)
#undef QX_PASS_IMPL
int64_t DB_PlayerGameData::getBattlePassTimeRemaining() {
    // Follows the same pattern for a 64-bit value: the first read stores the time again, default
    // included.
    if (userBattlePassTimeRemaining_ == -1)
        setBattlePassTimeRemaining(GetPrefLong(HXConfig::BATTLE_PASS_TIMER_REMAINING, HXConfig::BATTLE_PASS_TIME_REMAINING_INIT));
    return userBattlePassTimeRemaining_;
}
void DB_PlayerGameData::setBattlePassTimeRemaining(int64_t v) {
    storeLong(userBattlePassTimeRemaining_, HXConfig::BATTLE_PASS_TIMER_REMAINING, v);
}
int DB_PlayerGameData::getBattlePassLevelUpKills() {
    // The remote settings apply what the server sends; a zero or negative count per level (an
    // absent "bp_nd") would divide by zero or count down, so the built-in count stands in.
    constexpr int kBuiltIn = 300;  // HXConfig's value before any remote settings
    // The result is above zero in both cases, which getBattlePassLevel needs for its division.
    return HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP > 0 ? HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP : kBuiltIn;
}
int DB_PlayerGameData::getBattlePassLevel() {
    // Worked out at each call, so a change in the kills or in the remote count shows at once.
    // Whole division drops the started level: 650 kills at 300 per level give two levels above the
    // initial one.
    userBattlePassLevel_ = HXConfig::BATTLE_PASS_LEVEL_INIT + getBattlePassKillCount() / getBattlePassLevelUpKills();
    return userBattlePassLevel_;
}
int DB_PlayerGameData::SERVER_REGISTERED() { return loadInt(iServerRegistered_, "SERVER_REGISTERED", 0); }
void DB_PlayerGameData::SERVER_REGISTERED(int v) {
    // Compares with memory only. While the field still holds its "not loaded" mark, a value of 0
    // or 1 is written even if the store already has it; after that, repeating the same value costs
    // no write.
    if (v == iServerRegistered_) return;
    storeInt(iServerRegistered_, "SERVER_REGISTERED", v);
}

namespace {
// Gives the base layer these two values through links, so it can use them without including the
// profile. Each call looks the profile up anew and answers zero when there is none, which reads as
// no bonus.
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) {
    l.UserTalentSupply = [] {
        DB_PlayerGameData* p = DB_PlayerGameData::Ins();
        return p ? p->getUserTalentSupply() : 0;
    };
    l.ArmorDashCooldownReduce = [] {
        DB_PlayerGameData* p = DB_PlayerGameData::Ins();
        return p ? p->Equip_Item_Armor_Dash_CooldownTIme_Reduce() : 0.0f;
    };
});
}  // namespace
