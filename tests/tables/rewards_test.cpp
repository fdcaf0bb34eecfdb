// The fixed reward lists, the season-pass lists from their stored texts, and the grant.

#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "tables/TablesRandom.h"
#include "profile/DB_PlayerGameData.h"
#include "tables_fixture.h"

namespace {

using I = DB_Item;
using R = DB_ItemRewards;
// Type used by most records in these tests. It makes the second field a code that names the reward
// and the third an amount, whereas a record with a direct type such as
// ITEM_TYPE_EQUIPMENT_HEAD_SKIN carries the item's own code in the second field.
constexpr int A = I::ITEM_TYPE_OLD_ACHIVEMENT;

class RewardListsTest : public TablesTest {};

TEST_F(RewardListsTest, FixedListsAreBuiltOnceAndShared) {
    auto& packages = R::GET_ITEM_PAKAGE_LIST();
    EXPECT_EQ(&packages, &R::GET_ITEM_PAKAGE_LIST());
    EXPECT_EQ(packages[8].size(), 8u);
    EXPECT_TRUE(packages[9].empty());
    EXPECT_EQ(packages[0][2], AcheiveItem(I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 13, 1));
    // Lists 2 to 7 come in equal pairs, so a change to one of a pair has to be made to the other
    // as well.
    EXPECT_EQ(packages[3], packages[2]);
    EXPECT_EQ(packages[5], packages[4]);
    EXPECT_EQ(packages[7], packages[6]);

    auto& events = R::GET_ITEM_EVENT_PAKAGE_LIST();
    EXPECT_EQ(events[0], (RewardList{{I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 15, 1},
                                     {I::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 9, 1},
                                     {A, I::ITEM_TYPE_GEM, 1000},
                                     {A, I::ITEM_TYPE_RESURRECTION_KIT, 5}}));
    for (int i = 1; i < 10; ++i) EXPECT_TRUE(events[i].empty()) << i;
    // The shop edits list 0 in place; the next reader sees the edit.
    events[0].erase(events[0].begin());
    EXPECT_EQ(R::GET_ITEM_EVENT_PAKAGE_LIST()[0].size(), 3u);

    EXPECT_EQ(R::GET_NEWBIE_REWARD_ITEM_LIST()[1][0], AcheiveItem(A, I::ITEM_TYPE_PLAYING_BASIC_WAEPON_SWORD_CODE, 1));
    EXPECT_EQ(R::GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST()[6], (RewardList{{A, 20302, 1}}));
    EXPECT_EQ(R::GET_ITEM_FIRST_BUY_REWARD().size(), 6u);
    EXPECT_EQ(R::GET_ITEM_DAILY_PAKAGE_LIST()[2][2], AcheiveItem(A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 50));
}

TEST_F(RewardListsTest, SeasonPassListsComeFromTheStoredTexts) {
    // Null means the season data isn't there yet, which differs from a list with empty entries.
    // The null isn't remembered: once the length is stored, the same call builds the list.
    EXPECT_EQ(R::GET_ITEM_BATTLE_PASS_FREE_LIST(), nullptr);
    EXPECT_EQ(R::GET_ITEM_BATTLE_PASS_PAID_LIST(), nullptr);
    EXPECT_EQ(R::SeasonRewardKey(HXConfig::BATTLE_PASS_NORMAL_REWARD, 7), "BATTLE_PASS_NORMAL_REWARD_07");
    EXPECT_EQ(R::SeasonRewardKey(HXConfig::BATTLE_PASS_NORMAL_REWARD, 12), "BATTLE_PASS_NORMAL_REWARD_12");

    EncryptedPlayerPrefs::SetInt("BATTLE_PASS_REWARD_LENGTH", 4);
    EncryptedPlayerPrefs::SetString("BATTLE_PASS_NORMAL_REWARD_00", "DIA:100");
    EncryptedPlayerPrefs::SetString("BATTLE_PASS_NORMAL_REWARD_01", "GOL:500");
    // This text has no colon and can't be parsed. Its slot stays as an empty optional, because
    // dropping it would move the reward of level 4 to level 3.
    EncryptedPlayerPrefs::SetString("BATTLE_PASS_NORMAL_REWARD_02", "broken");
    EncryptedPlayerPrefs::SetString("BATTLE_PASS_NORMAL_REWARD_03", "RDW:2");
    // Takes in the log line that the unreadable text causes while the list is built.
    qx::log::Capture quiet;
    const auto* free = R::GET_ITEM_BATTLE_PASS_FREE_LIST();
    ASSERT_NE(free, nullptr);
    // One entry per level, so entry i stays the reward of level i + 1.
    ASSERT_EQ(free->size(), 4u);
    EXPECT_EQ((*free)[0], AcheiveItem(A, I::ITEM_TYPE_GEM, 100));
    EXPECT_EQ((*free)[1], AcheiveItem(A, I::ITEM_TYPE_COIN, 500));
    EXPECT_FALSE((*free)[2]);
    EXPECT_EQ((*free)[3], AcheiveItem(A, 20101, 1));
    // Paid texts never stored: every level is empty, one entry each.
    ASSERT_NE(R::GET_ITEM_BATTLE_PASS_PAID_LIST(), nullptr);
    // The length is shared by both tracks, so the paid list gets its four slots from it even
    // though it has no texts.
    EXPECT_EQ(R::GET_ITEM_BATTLE_PASS_PAID_LIST()->size(), 4u);
    // Built once: texts stored later wait for the next start.
    EncryptedPlayerPrefs::SetString("BATTLE_PASS_NORMAL_REWARD_00", "DIA:999");
    EXPECT_EQ((*R::GET_ITEM_BATTLE_PASS_FREE_LIST())[0]->value, 100);
}

class GrantTest : public TablesTest {
protected:
    void Grant(const RewardList& list, bool popUp = true) {
        // Passes the recording target and lobby explicitly, so these grants change neither the
        // profile nor the scene's installed services. GoogleTest creates the fixture anew for each
        // test, so balances and popups start empty.
        R::Acheive_Completed(list, false, popUp, false, target, lobby);
    }
    FakeTarget target;
    RecordingAcheiveLobby lobby;
};

TEST_F(GrantTest, CurrenciesAndMaterialsGoToTheirBalances) {
    // Coins appear twice on purpose: 150 and then -50 must leave 100, so a negative value takes
    // away from the balance and doesn't replace it.
    Grant({{A, I::ITEM_TYPE_COIN, 150},         {A, I::ITEM_TYPE_GEM, 30},          {A, I::ITEM_TYPE_GEM_PIECE, 2},
           {A, I::ITEM_TYPE_RESURRECTION_KIT, 1}, {A, I::ITEM_TYPE_SCROLL_WEAPON, 1}, {A, I::ITEM_TYPE_SCROLL_ARMOR, 2},
           {A, I::ITEM_TYPE_SCROLL_ACCESSORY, 3}, {A, I::ITEM_TYPE_SCROLL_PET, 4},   {A, I::ITEM_TYPE_SCROLL_SMARTWATCH, 5},
           {A, I::ITEM_TYPE_SCROLL_BALL, 6},     {A, I::ITEM_TYPE_RANDOM_SCROLL_PIECE, 7}, {A, I::ITEM_TYPE_ACTIONPOINT, 8},
           {A, I::ITEM_TYPE_SILVER_KEY, 9},      {A, I::ITEM_TYPE_SILVER_KEY_PIECE, 10}, {A, I::ITEM_TYPE_GOLD_KEY, 11},
           {A, I::ITEM_TYPE_COIN, -50}});
    const std::map<std::string, int> expected{
        {"coin", 100},        {"gem", 30},         {"gemPiece", 2},    {"kit", 1},          {"scrollWeapon", 1},
        {"scrollArmor", 2},   {"scrollAccessory", 3}, {"scrollPet", 4}, {"scrollWatch", 5}, {"scrollBall", 6},
        {"randomScrollPiece", 7}, {"actionPoint", 8}, {"silverKey", 9}, {"silverKeyPiece", 10}, {"goldKey", 11}};
    // Whole maps are compared, so a reward booked under the wrong name fails twice over, as a
    // missing entry and as an extra one.
    EXPECT_EQ(target.balance, expected);
    EXPECT_TRUE(target.made.empty());
    // The piece labels are refreshed once for the whole grant, not once per record.
    EXPECT_EQ(lobby.pieceRelabels, 1);
    ASSERT_EQ(lobby.popups.size(), 1u);
    EXPECT_TRUE(lobby.popups[0].popUpActive);
}

TEST_F(GrantTest, ScrollKindsAndTheCallersListStaysAsItWas) {
    const RewardList list{{A, I::ITEM_TYPE_TARGET_RANDOM_SCROLL, 7}, {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 50},
                          {A, I::ITEM_TYPE_ALL_SCROLL, 3},          {A, I::ITEM_TYPE_ALL_RANDOM_SCROLL, 0}};
    // Granting rewrites records for display, for instance the targeted scroll's kind. That has to
    // happen in a copy, or a shared reward list would give a different reward the next time.
    const RewardList before = list;
    Grant(list);
    EXPECT_EQ(list, before);
    // The targeted record gives 7 of one kind, the random one spreads 50, and the third gives 3 of
    // each of the six kinds, in total 75. The last record has value 0 and adds nothing.
    EXPECT_EQ(target.scrollsTotal(), 7 + 50 + 6 * 3);
    const RewardList& shown = lobby.popups.at(0).records;
    // The targeted scroll shows the kind it became; the all-random record stays and is
    // followed by at most six scroll records in category order.
    const int picked = shown[0].acheiveItemSubType;
    EXPECT_NE(std::find(I::SCROLL_CODES.begin(), I::SCROLL_CODES.end(), picked), I::SCROLL_CODES.end());
    EXPECT_EQ(shown[1], list[1]);
    EXPECT_EQ(shown[3], list[3]);
    ASSERT_GT(shown.size(), 4u);
    ASSERT_LE(shown.size(), 10u);
    int appended = 0, lastKind = -1;
    for (size_t i = 4; i < shown.size(); ++i) {
        const int kind = int(std::find(I::SCROLL_CODES.begin(), I::SCROLL_CODES.end(), shown[i].acheiveItemSubType) -
                             I::SCROLL_CODES.begin());
        // Strictly rising positions prove both the category order and that no kind appears twice.
        // Kinds that drew nothing are left out, which is why each value must be at least 1.
        EXPECT_GT(kind, lastKind);
        EXPECT_GE(shown[i].value, 1);
        lastKind = kind, appended += shown[i].value;
    }
    // However the draw spreads them, the appended records must add up to the 50 that were granted.
    EXPECT_EQ(appended, 50);
    // Granting the same list again gives it again.
    Grant(list);
    EXPECT_EQ(target.scrollsTotal(), 2 * (7 + 50 + 18));
}

TEST_F(GrantTest, EquipmentCostumesAndTheBoxDraw) {
    // Depending on the kind, the value is a repeat count or is ignored: the epic random code with
    // 3 makes three draws, while the costume with 5 and code 20231 with 9 are added once. Code
    // 20231 splits into grade 2, subtype 3 and a final category digit 1, the weapon. The last four
    // records leave no entry in the expected list.
    Grant({{I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 15, 5},
           {A, I::ITEM_TYPE_EQUIPMENT_PET, 42},
           {A, I::ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE, 3},
           {A, I::ITEM_TYPE_PLAYING_BASIC_PET_BEAR_CODE, 1},
           {A, I::ITEM_TYPE_PRIMIUM_GACHA_GEM, 2},
           {A, 20231, 9},
           {A, 20616, 1},
           {A, I::ITEM_TYPE_PLAYING_GEM_PIECE, 2},
           {I::ITEM_TYPE_EQUIPMENT_WEAPON, 20011, 1},
           {I::ITEM_TYPE_ETC, 1, 1},
           {A, 201231, 1},
           {A, I::ITEM_TYPE_PRIMIUM_GACHA_FREE, 1}});
    std::vector<std::string> got;
    for (const auto& m : target.made)
        got.push_back(m.how + " " + std::to_string(m.type) + " " + std::to_string(m.grade) + " " + std::to_string(m.code));
    const std::vector<std::string> expected{
        "add 100007 1 15",   "equipment 100003 4 2", "gacha 20300 0 0",   "gacha 20300 0 0", "gacha 20300 0 0",
        "gacha 20064 0 0",   "gacha 10006 0 0",      "gacha 10006 0 0",   "add 100000 2 3",  "add 100005 6 1",
        "gacha 4000 0 0",    "gacha 4000 0 0"};
    EXPECT_EQ(got, expected);
    // The two piece draws gave nothing and take no slot.
    EXPECT_EQ(lobby.popups.at(0).items.size(), expected.size() - 2);
    EXPECT_EQ(lobby.popups[0].records.size(), 12u);
}

TEST_F(GrantTest, CodesThatNameNoItemGoToTheBoxDrawOrAreRefused) {
    qx::log::Capture capture;
    // The first three records name a random pick and go to the box draw, 20500 twice because its
    // value is 2. The other five have a grade, subtype or category out of range, or a subtype
    // without a category, and give one log line each and no item.
    Grant({{A, 20401, 1},    // random unique weapon: the box draw
           {A, 20500, 2},    // random legend of any category
           {A, 20010, 1},    // any category, subtype 1, normal
           {A, 20601, 1},    // a seventh grade
           {A, 20071, 1},    // weapon subtype 7
           {A, 20057, 1},    // category 7
           {A, 20751, 1},    // fixed grade 7
           {A, 20050, 1}});  // any category with subtype 5
    std::vector<int> drawn;
    for (const auto& m : target.made) {
        EXPECT_EQ(m.how, "gacha");
        drawn.push_back(m.type);
    }
    EXPECT_EQ(drawn, (std::vector<int>{20401, 20500, 20500, 20010}));
    EXPECT_EQ(capture.lines(), 5);
    // Refused codes are still shown as records, so all eight reach the popup.
    EXPECT_EQ(lobby.popups.at(0).records.size(), 8u);
}

TEST_F(GrantTest, GemsReopenALockedShop) {
    lobby.shopLocked = true;
    // A balance of 30 gems isn't enough to trigger the check, while the second grant brings it to
    // 60 and is. The total counts, not the size of one grant.
    Grant({{A, I::ITEM_TYPE_GEM, 30}});
    EXPECT_EQ(lobby.menuLockChecks, 0);
    Grant({{A, I::ITEM_TYPE_GEM, 30}});
    EXPECT_EQ(lobby.menuLockChecks, 1);
    EXPECT_EQ(lobby.shopInits, 1);
    lobby.shopLocked = false;
    // The balance is now well above the earlier trigger, but an open shop must not be checked
    // again, so the counter stays at 1.
    Grant({{A, I::ITEM_TYPE_GEM, 100}});
    EXPECT_EQ(lobby.menuLockChecks, 1);
}

TEST_F(GrantTest, WithoutThePopupOnlyThePiecesAreRelabelled) {
    // The message for an unknown type is expected with this switch on. It is a static shared by
    // the whole program, so it is turned off again right after the grant.
    OS_Support::LOG_DB = true;
    qx::log::Capture capture;
    Grant({{12345, 0, 1}}, false);
    OS_Support::LOG_DB = false;
    EXPECT_NE(capture.text().find("Purchase_Completed Non Item"), std::string::npos);
    EXPECT_TRUE(target.balance.empty());
    // Relabelling doesn't depend on the popup flag or on something having been granted: type 12345
    // matches no reward, and the labels are still refreshed.
    EXPECT_EQ(lobby.pieceRelabels, 1);
    EXPECT_TRUE(lobby.popups.empty());
}

TEST_F(GrantTest, SceneServicesAndSeasonEntries) {
    R::InstallTarget(&target);
    const R::SeasonList season{AcheiveItem(A, I::ITEM_TYPE_GEM, 5), std::nullopt, AcheiveItem(A, I::ITEM_TYPE_COIN, 9)};
    // This form takes no target or lobby and uses the installed ones. The empty level is skipped
    // without ending the grant, so the coins after it still arrive and the popup shows two
    // records, not three.
    R::Acheive_Completed_Season(season, false, true, false);
    EXPECT_EQ(target.balance["gem"], 5);
    EXPECT_EQ(target.balance["coin"], 9);
    // Until the lobby installs its own, the scene's recording lobby saw the popup.
    ASSERT_EQ(R::DefaultLobby().popups.size(), 1u);
    EXPECT_EQ(R::DefaultLobby().popups[0].records.size(), 2u);
    // Taking the target away puts the profile back: the grant reaches the scene's profile.
    R::InstallTarget(nullptr);
    // The profile's starting coins are read first because the scene decides them. The fake target
    // still holding 9 shows that the coin went to the profile alone.
    const int before = DB_PlayerGameData::Ins()->getCoin();
    R::Acheive_Completed(RewardList{{A, I::ITEM_TYPE_COIN, 1}}, false, true, false);
    EXPECT_EQ(target.balance["coin"], 9);
    EXPECT_EQ(DB_PlayerGameData::Ins()->getCoin(), before + 1);
}

}  // namespace
