// The desktop game service as a player meets it: unlocks and scores kept for the signed-in
// player across starts, its achievements and leaderboard screens drawn over the game and
// closed by their button, nothing kept for a player who is not signed in, and the id token it
// hands out passing the login's check.
#include <cstdlib>
#include <filesystem>

#include "core/CoreScene.h"
#include "core/GameServiceViews.h"
#include "core/OS_Login.h"
#include "engine/render/renderer.h"
#include "engine/ui/events.h"
#include "engine/ui/ui_renderer.h"
#include "services2_fixture.h"

namespace {

class GameServiceTest : public Services2Test {
protected:
    GameServiceTest() { Restart(); }
    void Start() override {
        Services2Test::Start();
        qx::GameServices::Of(scene()).signIn = nullptr;  // the desktop stand-in, as the game makes it
        core = CoreScene::Build(scene());
        Frames(1);
    }
    void LocalPlayer(const std::string& id, const std::string& name) {
        qx::Settings::Current().Set("signin.local_player_id", id);
        qx::Settings::Current().Set("signin.local_player_name", name);
    }
    // The service the login made (after its first call).
    qx::DesktopSignIn& service() {
        auto* s = dynamic_cast<qx::DesktopSignIn*>(qx::GameServices::Of(scene()).signIn.get());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    GameServiceView* view() { return qx::FindService<GameServiceView>(); }
    bool shown() {
        GameServiceView* v = view();
        return v && v->window && v->window->activeInHierarchy();
    }
    void Close() {
        ASSERT_TRUE(shown());
        ASSERT_TRUE(qx::UI::Click(view()->closeButton.get()));
        Frames(1);
        EXPECT_FALSE(shown());
    }
    CoreScene core;
};

TEST_F(GameServiceTest, SignedInUnlocksAndScoresAreKeptAndShown) {
    LocalPlayer("desk-1", "Desk");
    OS_Login* login = OS_Login::Ins();
    login->ShowAchievementUI();  // not signed in yet: the stand-in signs the local player in
    Frames(1);
    ASSERT_TRUE(shown());
    EXPECT_EQ(view()->title->text(), "Achievements");
    EXPECT_EQ(view()->status->text(), "Signed in as Desk - 0 of 1 unlocked");

    // An unlock while the screen is open shows at once.
    login->UnlockAchievement_MaxHit(9);  // below the first threshold: nothing
    Frames(1);
    EXPECT_EQ(view()->RowTexts(),
              (std::vector<std::string>{"Star Smasher | A first milestone in hits, combos or coins | Locked"}));
    login->UnlockAchievement_MaxHit(30);
    Frames(1);
    EXPECT_EQ(view()->RowTexts(),
              (std::vector<std::string>{"Star Smasher | A first milestone in hits, combos or coins | Unlocked"}));
    EXPECT_EQ(view()->status->text(), "Signed in as Desk - 1 of 1 unlocked");
    // The dim takes the touches meant for the game behind it.
    EXPECT_EQ(qx::UICamera::HitTest(scene(), {-200, -600})->name(), "Dim");
    Close();

    login->ReportScore_HitRanking(500);
    login->ReportScore_HitRanking(300);  // lower: the best stands
    login->ShowLeaderboardUI();
    Frames(1);
    ASSERT_TRUE(shown());
    EXPECT_EQ(view()->title->text(), "Hit Ranking");
    EXPECT_EQ(view()->RowTexts(), (std::vector<std::string>{"#1 | Desk | 500"}));
    Close();
    ASSERT_TRUE(PlayerPrefs::Save());

    // The next start: another local player on the same machine; the first one's records stay.
    Restart();
    LocalPlayer("desk-2", "Other");
    OS_Login::Ins()->ShowLeaderboardUI();
    OS_Login::Ins()->ReportScore_HitRanking(12345);
    Frames(1);
    EXPECT_EQ(view()->RowTexts(), (std::vector<std::string>{"#1 | Other | 12,345", "#2 | Desk | 500"}));
    Close();
    OS_Login::Ins()->ShowAchievementUI();
    Frames(1);
    EXPECT_EQ(view()->status->text(), "Signed in as Other - 0 of 1 unlocked");
    Close();
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    LocalPlayer("desk-1", "Desk");
    OS_Login::Ins()->ShowAchievementUI();
    Frames(1);
    EXPECT_EQ(view()->status->text(), "Signed in as Desk - 1 of 1 unlocked");
}

TEST_F(GameServiceTest, NotSignedInKeepsNothingButTheScreensStillOpen) {
    OS_Login* login = OS_Login::Ins();  // the shipped settings name no local player
    login->UnlockAchievement_AccCoin(1'000'000);
    login->ReportScore_HitRanking(99);
    login->ShowAchievementUI();
    Frames(1);
    ASSERT_TRUE(shown());
    EXPECT_EQ(view()->status->text(), "Not signed in: sign in to unlock achievements");
    for (const std::string& row : view()->RowTexts()) EXPECT_NE(row.find("| Locked"), std::string::npos) << row;
    Close();
    login->ShowLeaderboardUI();
    Frames(1);
    EXPECT_EQ(view()->RowTexts(), (std::vector<std::string>{"No scores yet"}));
    EXPECT_FALSE(PlayerPrefs::HasKey(OS_Login::KEY_GAME_SERVICE_RECORDS));
    EXPECT_TRUE(service().IdToken().empty());
}

TEST_F(GameServiceTest, ItsIdTokenPassesTheLoginsCheck) {
    LocalPlayer("desk-1", "Desk");
    OS_Login* login = OS_Login::Ins();
    login->ShowAchievementUI();  // signs in
    login->StartRoutine(login->GetIdToken());
    Frames(1);
    EXPECT_EQ(login->idTokenChecks(), 1);
    EXPECT_EQ(login->lastIdTokenCheck(), OS_Login::IdTokenCheck::Accepted);
    // An hour later the same token has expired.
    const std::string token = service().IdToken();
    clock->advance(qx::DesktopSignIn::kTokenSeconds + 1.0);
    EXPECT_EQ(OS_Login::CheckIdToken(token, "desk-1", "quellix-desktop", clock->UtcSecondsSince1970()),
              OS_Login::IdTokenCheck::Expired);
}

TEST_F(GameServiceTest, DamagedOrEditedRecordsAreReadWithinBounds) {
    const std::string good = OS_Login::ACHIEVEMENT_ID;
    const struct {
        std::string records;
        size_t unlocked;
        std::vector<std::string> scores;
    } cases[] = {
        {"{not json", 0, {}},
        {"[]", 0, {}},
        {R"({"players":{"desk-1":{"name":"Desk","achievements":[")" + good +
             R"(","achievement_unknown",7],"scores":{"leaderboard_hit_ranking":-5,"other_board":10}}}})",
         1, {}},
        {R"({"players":{"desk-1":{"name":"Desk","achievements":"all","scores":{"leaderboard_hit_ranking":1e300}},)"
         R"("":{"name":"Nobody","scores":{"leaderboard_hit_ranking":1}},)"
         R"("desk-2":{"name":"Two","scores":{"leaderboard_hit_ranking":42}}}})",
         0, {"#1 | Two | 42"}},
    };
    for (const auto& c : cases) {
        Restart();
        LocalPlayer("desk-1", "Desk");
        PlayerPrefs::SetString(OS_Login::KEY_GAME_SERVICE_RECORDS, c.records);
        OS_Login::Ins()->ShowAchievementUI();
        Frames(1);
        size_t unlocked = 0;
        for (const std::string& row : view()->RowTexts()) unlocked += row.find("| Unlocked") != std::string::npos;
        EXPECT_EQ(unlocked, c.unlocked) << c.records;
        Close();
        OS_Login::Ins()->ShowLeaderboardUI();
        Frames(1);
        EXPECT_EQ(view()->RowTexts(), c.scores.empty() ? std::vector<std::string>{"No scores yet"} : c.scores)
            << c.records;
        Close();
    }
}

// What the player sees: the screen drawn off-screen (kept in QX_SCREENSHOT_DIR when set).
TEST_F(GameServiceTest, ScreensDraw) {
    LocalPlayer("desk-1", "Desk");
    OS_Login::Ins()->UnlockAchievement_MaxHit(0);
    OS_Login::Ins()->ShowAchievementUI();
    OS_Login::Ins()->UnlockAchievement_MaxCombo(30);
    OS_Login::Ins()->UnlockAchievement_AccCoin(1000);
    Frames(2);
    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    renderer->Clear(qx::Color::Bytes(40, 70, 110));
    qx::UIRenderer::Draw(scene(), *renderer);
    const char* dir = std::getenv("QX_SCREENSHOT_DIR");
    const std::string file = std::string(dir ? dir : ::testing::TempDir()) + "/game_service_achievements.png";
    EXPECT_TRUE(renderer->SavePng(file));
    // The unlocked row's star is gold; the frame's dark slate covers the middle.
    const std::vector<uint32_t> px = renderer->ReadPixels();
    int gold = 0;
    for (uint32_t p : px) gold += ((p >> 16) & 0xFF) > 220 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) < 120;
    EXPECT_GT(gold, 300);  // a star of about 44 x 44, less its points' gaps

    ASSERT_TRUE(qx::UI::Click(view()->closeButton.get()));
    OS_Login::Ins()->ReportScore_HitRanking(4321);
    OS_Login::Ins()->ShowLeaderboardUI();
    Frames(2);
    renderer->Clear(qx::Color::Bytes(40, 70, 110));
    qx::UIRenderer::Draw(scene(), *renderer);
    EXPECT_TRUE(renderer->SavePng(std::string(dir ? dir : ::testing::TempDir()) + "/game_service_leaderboard.png"));
}

}  // namespace
