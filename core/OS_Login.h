// The login: sets up the game service, signs the player in, and resolves the identity (user
// id, game-service id, display name) that every stored per-player key and every server request
// carries. A device keeps its first identity; a sign-in only adds the game-service id on that
// first resolution. Lives beside OS_Support on its object and is reached through OS_Login::Ins().
#pragma once

#include <string>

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
    void SignOut();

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
    bool handedOver_ = false;
    int resolutions_ = 0;
    int setUpAttempts_ = 0;
};
