// The platform's game service as the game sees it: set-up, "is the local player signed in", a
// sign-in request answered by a callback, the local player's id, name and id token, sign-out,
// achievements and leaderboards with the service's own screens for them.
// This desktop has no game service: the stand-in answers "not signed in" at once, unless the
// settings name a local player (for playing through the signed-in path). Signed in, it keeps
// the player's unlocks and best scores in a store the game hands over (the plain preference
// store) and opens its screens as a view state that the game's UI draws.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/clocks.h"

namespace qx {

// What the game registered with the service (its console, on a phone).
struct AchievementInfo {
    std::string id, title, description;
};
struct LeaderboardInfo {
    std::string id, title;
};

class SignInService {
public:
    using Answer = std::function<void(bool success, const std::string& error)>;
    using Reported = std::function<void(bool success)>;
    virtual ~SignInService() = default;
    // Prepares the client; false when the set-up failed (the caller retries later).
    virtual bool SetUp() = 0;
    virtual bool IsSignedIn() = 0;
    // Asks the service to sign the player in; false when the request could not be made at all.
    // The answer comes later, on the main thread.
    virtual bool RequestSignIn(Answer answer) = 0;
    virtual std::string PlayerId() = 0;
    virtual std::string PlayerName() = 0;
    virtual void SignOut() {}
    // The signed-in player's id token; empty while the service has none to give.
    virtual std::string IdToken() { return {}; }
    // Progress 0..100 on an achievement (100 unlocks it); the answer may be null.
    virtual void ReportProgress(const std::string& /*achievementId*/, double /*progress*/, Reported done) {
        if (done) done(false);
    }
    virtual void ReportScore(int64_t /*score*/, const std::string& /*leaderboardId*/, Reported done) {
        if (done) done(false);
    }
    // The service's own screens.
    virtual void ShowAchievementsUI() {}
    virtual void ShowLeaderboardUI(const std::string& /*leaderboardId*/) {}
};

// Where the desktop stand-in keeps its records: one text value.
struct GameServiceStore {
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
};

// The desktop stand-in. With `localPlayerId` empty (or longer than kMaxIdLength) nobody is ever
// signed in and every sign-in request is answered "not signed in" at once.
class DesktopSignIn final : public SignInService {
public:
    DesktopSignIn(std::string localPlayerId, std::string localPlayerName)
        : id_(std::move(localPlayerId)), name_(std::move(localPlayerName)) {}
    // From the settings "signin.local_player_id" and "signin.local_player_name" (empty by default).
    static DesktopSignIn FromSettings();

    // The records' store, the clock of the id token, the audience it is issued for, and the
    // achievements and leaderboards the game registered (reports on others are refused).
    void Keep(GameServiceStore store) { store_ = std::move(store); }
    void SetClock(std::shared_ptr<WallClock> clock) { clock_ = std::move(clock); }
    void SetAudience(std::string audience) { audience_ = std::move(audience); }
    void Define(std::vector<AchievementInfo> achievements, std::vector<LeaderboardInfo> leaderboards) {
        achievements_ = std::move(achievements);
        leaderboards_ = std::move(leaderboards);
        loaded_ = false;  // the records are read again against these
    }

    bool SetUp() override { return true; }
    bool IsSignedIn() override { return signedIn_; }
    bool RequestSignIn(Answer answer) override;
    std::string PlayerId() override { return signedIn_ ? id_ : std::string(); }
    std::string PlayerName() override { return signedIn_ ? name_ : std::string(); }
    void SignOut() override {
        signedIn_ = false;
        ++revision_;
    }
    // An unsigned token (header.payload.) whose payload names the issuer, the audience, the
    // player and an hour of validity from now.
    std::string IdToken() override;
    void ReportProgress(const std::string& achievementId, double progress, Reported done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, Reported done) override;
    void ShowAchievementsUI() override {
        view_ = View::Achievements;
        ++revision_;
    }
    void ShowLeaderboardUI(const std::string& leaderboardId) override {
        view_ = View::Leaderboard;
        viewBoard_ = leaderboardId;
        ++revision_;
    }

    // The open screen, for the game's UI to draw, and its close.
    enum class View { None, Achievements, Leaderboard };
    View view() const { return view_; }
    const std::string& viewBoard() const { return viewBoard_; }
    void CloseView() { view_ = View::None; }
    // Changes whenever what a screen shows may have changed.
    uint64_t revision() const { return revision_; }

    struct AchievementState {
        AchievementInfo info;
        bool unlocked = false;
    };
    struct ScoreEntry {
        std::string playerName;
        int64_t score = 0;
        bool self = false;
    };
    // Every registered achievement, unlocked or not for the signed-in player (all locked when
    // nobody is signed in).
    std::vector<AchievementState> Achievements();
    // The best score of every player of this device on the board, best first.
    std::vector<ScoreEntry> Scores(const std::string& leaderboardId);
    const LeaderboardInfo* Leaderboard(const std::string& leaderboardId) const;

    static constexpr const char* kIssuer = "quellix-desktop-game-service";
    static constexpr double kTokenSeconds = 3600.0;
    // Limits on what the records may hold (a damaged or edited store is read within them).
    static constexpr size_t kMaxPlayers = 64;
    static constexpr size_t kMaxIdLength = 128;
    static constexpr int64_t kMaxScore = int64_t{1} << 53;

private:
    struct PlayerRecord {
        std::string name;
        std::set<std::string> unlocked;
        std::map<std::string, int64_t> best;
    };
    void load();
    void save();
    bool knownAchievement(const std::string& id) const;
    std::string id_, name_;
    bool signedIn_ = false;
    GameServiceStore store_;
    std::shared_ptr<WallClock> clock_;
    std::string audience_;
    std::vector<AchievementInfo> achievements_;
    std::vector<LeaderboardInfo> leaderboards_;
    std::map<std::string, PlayerRecord> players_;
    bool loaded_ = false;
    View view_ = View::None;
    std::string viewBoard_;
    uint64_t revision_ = 0;
};

// A scripted service for tests: set-ups that fail, requests that cannot be made, answers held
// until the test delivers them, and a record of the reports and screens asked for.
class ScriptedSignIn final : public SignInService {
public:
    int setUpFailures = 0;      // the next N set-ups fail
    bool requestFails = false;  // RequestSignIn returns false
    bool alreadySignedIn = false;
    bool holdAnswers = false;   // keep answers until Deliver()
    bool answerSuccess = false;
    std::string id = "service-player", name = "Player";
    std::string idToken;        // handed out once `idTokenAfter` asks have come
    int idTokenAfter = 0;
    int setUps = 0, requests = 0, signOuts = 0, tokenAsks = 0;
    struct Report {
        std::string id;
        double value = 0;
        bool withAnswer = false;
    };
    std::vector<Report> progress, scores;
    std::vector<std::string> screens;  // "achievements", "leaderboard:<id>"

    bool SetUp() override {
        ++setUps;
        if (setUpFailures > 0) {
            --setUpFailures;
            return false;
        }
        return true;
    }
    bool IsSignedIn() override { return alreadySignedIn; }
    bool RequestSignIn(Answer answer) override;
    std::string PlayerId() override { return alreadySignedIn ? id : std::string(); }
    std::string PlayerName() override { return alreadySignedIn ? name : std::string(); }
    void SignOut() override {
        ++signOuts;
        alreadySignedIn = false;
    }
    std::string IdToken() override { return ++tokenAsks > idTokenAfter ? idToken : std::string(); }
    void ReportProgress(const std::string& achievementId, double value, Reported done) override {
        progress.push_back({achievementId, value, static_cast<bool>(done)});
        if (done) done(alreadySignedIn);
    }
    void ReportScore(int64_t score, const std::string& leaderboardId, Reported done) override {
        scores.push_back({leaderboardId, static_cast<double>(score), static_cast<bool>(done)});
        if (done) done(alreadySignedIn);
    }
    void ShowAchievementsUI() override { screens.push_back("achievements"); }
    void ShowLeaderboardUI(const std::string& leaderboardId) override { screens.push_back("leaderboard:" + leaderboardId); }
    // Delivers a held answer.
    void Deliver();

private:
    Answer held_;
};

}  // namespace qx
