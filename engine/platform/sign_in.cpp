#include "engine/platform/sign_in.h"

#include "engine/settings.h"

namespace qx {

DesktopSignIn DesktopSignIn::FromSettings() {
    auto& s = Settings::Current();
    return DesktopSignIn(s.GetString("signin.local_player_id"), s.GetString("signin.local_player_name"));
}

bool DesktopSignIn::RequestSignIn(Answer answer) {
    signedIn_ = !id_.empty();
    if (answer) answer(signedIn_, signedIn_ ? std::string() : std::string("no game service on this device"));
    return true;
}

bool ScriptedSignIn::RequestSignIn(Answer answer) {
    ++requests;
    if (requestFails) return false;
    if (answerSuccess) alreadySignedIn = true;
    if (holdAnswers) {
        held_ = std::move(answer);
        return true;
    }
    if (answer) answer(answerSuccess, answerSuccess ? "" : "declined");
    return true;
}

void ScriptedSignIn::Deliver() {
    auto a = std::move(held_);
    held_ = nullptr;
    if (a) a(answerSuccess, answerSuccess ? "" : "declined");
}

}  // namespace qx
