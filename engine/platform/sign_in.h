// The platform's game-service sign-in as the login sees it: set-up, "is the local player
// signed in", a sign-in request answered by a callback, and the local player's id and name.
// This desktop has no game service: the stand-in answers "not signed in" at once, unless the
// settings name a local player (for playing through the signed-in path).
#pragma once

#include <functional>
#include <string>

namespace qx {

class SignInService {
public:
    using Answer = std::function<void(bool success, const std::string& error)>;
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
};

// The desktop stand-in. With `localPlayerId` empty nobody is ever signed in and every sign-in
// request is answered "not signed in" at once.
class DesktopSignIn final : public SignInService {
public:
    DesktopSignIn(std::string localPlayerId, std::string localPlayerName)
        : id_(std::move(localPlayerId)), name_(std::move(localPlayerName)) {}
    // From the settings "signin.local_player_id" and "signin.local_player_name" (empty by default).
    static DesktopSignIn FromSettings();

    bool SetUp() override { return true; }
    bool IsSignedIn() override { return signedIn_; }
    bool RequestSignIn(Answer answer) override;
    std::string PlayerId() override { return signedIn_ ? id_ : std::string(); }
    std::string PlayerName() override { return signedIn_ ? name_ : std::string(); }
    void SignOut() override { signedIn_ = false; }

private:
    std::string id_, name_;
    bool signedIn_ = false;
};

// A scripted service for tests: set-ups that fail, requests that cannot be made, answers held
// until the test delivers them.
class ScriptedSignIn final : public SignInService {
public:
    int setUpFailures = 0;      // the next N set-ups fail
    bool requestFails = false;  // RequestSignIn returns false
    bool alreadySignedIn = false;
    bool holdAnswers = false;   // keep answers until Deliver()
    bool answerSuccess = false;
    std::string id = "service-player", name = "Player";
    int setUps = 0, requests = 0;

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
    // Delivers a held answer.
    void Deliver();

private:
    Answer held_;
};

}  // namespace qx
