// The login: sets up the game service, signs the player in, and resolves the identity (user
// id, game-service id, display name) that every stored per-player key and every server request
// carries. A device keeps its first identity; a sign-in only adds the game-service id on that
// first resolution. Also the game service's other operations: sign-out, achievements, the
// leaderboard, the id token and the service's install page. Lives beside OS_Support on its
// object and is reached through OS_Login::Ins().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sign_in.h"
#include "engine/routine.h"
#include "engine/scene.h"

class OS_Login : public qx::Behaviour {
public:
    // On the OS_Support object, added there on first use.
    static OS_Login* Ins();

    // Stored identity keys (bare, not user-prefixed). The nickname key is spelled as shipped.
    static constexpr const char* KEY_UID = "UID";
    static constexpr const char* KEY_UID_GPGS = "UID_GPGS";
    static constexpr const char* KEY_NICKNAME = "GPGS_NICKANME_CURRENT";
    static constexpr const char* KEY_UID_GPGS_NEW = "UID_GPGS_NEW";
    // The desktop game service's records (plain store, device-wide).
    static constexpr const char* KEY_GAME_SERVICE_RECORDS = "GAME_SERVICE_STAND_IN";
    static constexpr const char* kGuestName = "GUEST";
    // A failing game-service set-up is tried again this many times, half a second apart.
    static constexpr int kSetUpRetries = 10;

    int LoginTryState = -1;
    bool isNativeGameServiceLoginProcessing = false;

    qx::Routine StartLoginInit(int LOGIN_TRY_STATE);
    // False when the set-up failed.
    bool InitPlayService();
    void SignIn(int LOGIN_TRY_STATE);
    void PlayGameService_Authenticate(bool SUCCESS, const std::string& ERROR_CODE);
    void StartGuestLogin(int CALLER);
    qx::Routine LoggingLogingLog();

    // ---- the other game-service operations (bound by the scene) -----------------------------
    // Signs out of the game service, then the clean exit saves and quits.
    void SignOut();
    // The page where the player installs the game service (the setting "url.game_service_install").
    void GotoGooglePlayInstallGameService();
    // Each unlocks the achievement of every threshold the score reaches, in increasing order.
    void UnlockAchievement_MaxHit(int64_t score);
    void UnlockAchievement_MaxCombo(int64_t score);
    void UnlockAchievement_AccHit(int64_t score);
    void UnlockAchievement_AccCoin(int64_t score);
    // The service's screens; a player not signed in is asked to sign in first, and the screen
    // opens at once either way (again once the sign-in has worked).
    void ShowAchievementUI();
    void ShowLeaderboardUI();
    void ReportScore_HitRanking(int64_t score);
    // Asks once a second until the service hands out an id token, then checks it. The token
    // never reaches the log: only its length and the outcome do.
    qx::Routine GetIdToken();
    qx::Routine VerifyIdToken(std::string token);

    // The thresholds each measure walks. Every measure reports on the game's one achievement,
    // which the game service lists as unlocked from the first threshold reached on.
    enum class AchievementKind { MaxHit = 0, MaxCombo = 1, AccHit = 2, AccCoin = 3 };
    static constexpr int kAchievementSteps = 4;
    static constexpr int64_t kAchievementThresholds[4][kAchievementSteps] = {
        {10, 30, 100, 300}, {3, 30, 100, 200}, {100, 1000, 10000, 100000}, {1, 1000, 10000, 1000000}};
    static constexpr const char* ACHIEVEMENT_ID = "achievement_star_smasher";
    static std::vector<qx::AchievementInfo> AchievementTable();
    static constexpr const char* LEADERBOARD_HIT_RANKING = "leaderboard_hit_ranking";
    static std::vector<qx::LeaderboardInfo> LeaderboardTable();

    // What the client can check of an id token: its form (three parts, the middle one a JSON
    // object in URL-safe Base64, at most kMaxIdTokenLength characters), that it names the
    // signed-in player ("sub") and this game ("aud", the setting "signin.client_id"), and that
    // it has not expired ("exp"). The signature is the server's to check.
    enum class IdTokenCheck { Accepted, Empty, TooLong, Malformed, OtherPlayer, OtherAudience, Expired };
    static constexpr size_t kMaxIdTokenLength = 8192;
    static IdTokenCheck CheckIdToken(const std::string& token, const std::string& playerId,
                                     const std::string& audience, double nowSeconds);
    static const char* IdTokenCheckText(IdTokenCheck check);
    int idTokenChecks() const { return idTokenChecks_; }
    IdTokenCheck lastIdTokenCheck() const { return lastIdTokenCheck_; }

    // A user id the game accepts: not empty and not the "unresolved" text "null".
    static bool IsUsableUid(const std::string& uid);
    // Takes over an identity from outside (the cloud restore): refused, with nothing changed,
    // when the user id is not usable. Stores the three keys and the three fields.
    static bool AdoptIdentity(const std::string& uid, const std::string& uidGpgs, const std::string& nickname);

    // How many resolutions ran, and whether the start check and the title hand-over were
    // started (they are started once per run).
    int resolutions() const { return resolutions_; }
    bool handedOver() const { return handedOver_; }
    int setUpAttempts() const { return setUpAttempts_; }

private:
    qx::SignInService& service();
    void unlockSteps(AchievementKind kind, int64_t score);
    void openAchievements();
    void openLeaderboard();
    // Opens a screen, asking a player who is not signed in to sign in first.
    void showScreen(void (OS_Login::*open)());
    int idTokenChecks_ = 0;
    IdTokenCheck lastIdTokenCheck_ = IdTokenCheck::Empty;
    bool handedOver_ = false;
    int resolutions_ = 0;
    int setUpAttempts_ = 0;
};
