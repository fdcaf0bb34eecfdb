// The piece and scroll balances: adding and taking away go through the setter, which stores the
// balance under the player's key and refreshes the screens that list it.
#include "profile_fixture.h"

namespace {
struct Material {
    const char* key;  // the stored key text after the user id
    void (DB_PlayerGameData::*plus)(int);
    void (DB_PlayerGameData::*sub)(int);
    int (DB_PlayerGameData::*get)();
    std::vector<std::string> refreshes;
};
}  // namespace

TEST_F(ProfileTest, PiecesAndScrollsAddAndTakeAwayStoredUnderTheirKeysWithTheirRefreshes) {
    using P = DB_PlayerGameData;
    const std::vector<std::string> pieces{"EtcPiece", "Piece_LC"}, scroll{"EtcItem_Scroll"};
    const Material materials[] = {
        {"USER_SILVER_KEY_PIECE", &P::plusSilverKeyPiece, &P::subSilverKeyPiece, &P::getSilverKeyPiece, pieces},
        {"USER_GOLD_KEY_PIECE", &P::plusGoldKeyPiece, &P::subGoldKeyPiece, &P::getGoldKeyPiece, {"EtcPiece"}},
        {"USER_RANDOM_SCROLL_PIECE", &P::plusUserRandomScrollPiece, &P::subUserRandomScrollPiece, &P::getUserRandomScrollPiece, pieces},
        {"USER_SCROLL_WEAPON", &P::plusUser_Scroll_Weapon, &P::subUser_Scroll_Weapon, &P::getUser_Scroll_Weapon, scroll},
        {"USER_SCROLL_ARMOR", &P::plusUser_Scroll_Armor, &P::subUser_Scroll_Armor, &P::getUser_Scroll_Armor, scroll},
        {"USER_SCROLL_ACCESSORY", &P::plusUser_Scroll_Accessory, &P::subUser_Scroll_Accessory, &P::getUser_Scroll_Accessory, scroll},
        {"USER_SCROLL_PET", &P::plusUser_Scroll_Pet, &P::subUser_Scroll_Pet, &P::getUser_Scroll_Pet, scroll},
        {"USER_SCROLL_SMARTWATCH", &P::plusUser_Scroll_SmartWatch, &P::subUser_Scroll_SmartWatch, &P::getUser_Scroll_SmartWatch, scroll},
        {"USER_SCROLL_BALL", &P::plusUser_Scroll_Ball, &P::subUser_Scroll_Ball, &P::getUser_Scroll_Ball, scroll},
    };
    // Every value of the screens' slots this test watches, in call order.
    auto watch = [this] {
        ui->Install(profile().links());
        profile().links().EtcItem_Scroll = [this] { ui->calls.push_back("EtcItem_Scroll"); };
        profile().links().EtcItem_Key = [this] { ui->calls.push_back("EtcItem_Key"); };
    };
    int n = 3;
    for (const Material& m : materials) {
        SCOPED_TRACE(m.key);
        watch();
        P& p = profile();
        EXPECT_EQ((p.*m.get)(), 0) << "a new profile holds none";
        ui->calls.clear();
        (p.*m.plus)(n + 4);
        EXPECT_EQ(ui->calls, m.refreshes);
        (p.*m.sub)(4);
        EXPECT_EQ((p.*m.get)(), n);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(std::string("u1") + m.key, -99), n);
        ++n;
    }
    // Each balance is read back from the file by the next start, none mixed up with another.
    Restart();
    n = 3;
    for (const Material& m : materials) EXPECT_EQ((profile().*m.get)(), n++) << m.key;
    // Taking away more than is held stores what is left below zero.
    profile().subUser_Scroll_Ball(20);
    EXPECT_EQ(profile().getUser_Scroll_Ball(), 11 - 20);
}
