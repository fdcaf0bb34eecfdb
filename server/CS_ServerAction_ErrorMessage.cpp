/*
 * Matches a refusal code by exact, case-sensitive comparison and returns the texts for its message
 * box, with anything unmatched falling through to a generic error that shows the raw code. The
 * instance keeps no data of its own: getErrorText only pulls the code out of the answer and passes
 * it to the static lookup, which needs no instance.
 */
#include "server/CS_ServerAction_ErrorMessage.h"

#include "engine/platform/platform.h"
#include "server/ServerTexts.h"
#include "server/ServerWire.h"

CS_ServerAction_ErrorMessage* CS_ServerAction_ErrorMessage::Instance() {
    return qx::Scene::Get().FindOrCreate<CS_ServerAction_ErrorMessage>("CS_ServerAction_ErrorMessage");
}

void CS_ServerAction_ErrorMessage::Awake() {
    // The first one awake takes the service slot; a later duplicate leaves it as it is.
    if (!scene().service<CS_ServerAction_ErrorMessage>()) scene().setService(this);
}

void CS_ServerAction_ErrorMessage::OnDestroy() { scene().clearService(this); }

std::array<std::string, 3> CS_ServerAction_ErrorMessage::getErrorText(const qx::net::Json& node) const {
    std::string code;
    // Without a last element the code stays empty, matches no case and ends in the generic error,
    // whose text is then "\nERROR CODE : " with nothing after it.
    if (const auto* answer = ServerWire::LastElement(node)) code = ServerWire::ReadText(*answer, "MESSAGE");
    return ErrorTextForCode(code);
}

std::array<std::string, 3> CS_ServerAction_ErrorMessage::ErrorTextForCode(const std::string& code) {
    using ServerTexts::Get;
    if (code == "quellix_tarsel_checking_server") return {Get("SERVER"), Get("SERVER_MAINTAINANCE"), ""};
    if (code == "quellix_register_null_id_error")
        return {Get("SERVER"), "Your user ID is null, Please restart game or check your device state to be right.", ""};
    if (code == "quellix_tarsel_developing") return {Get("SERVER"), Get("FUNCTION_DEVELOPING"), ""};
    if (code == "quellix_check_validation_wrong_code") {
        std::string store;
        switch (qx::Platform::Ins().kind) {
            case qx::PlatformKind::Android: store = Get("ERROR_VALIDATION_ERROR_GOTO_STORE_ANDROID"); break;
            case qx::PlatformKind::IPhone: store = Get("ERROR_VALIDATION_ERROR_GOTO_STORE_IOS"); break;
            default: store = Get("ERROR_VALIDATION_ERROR_GOTO_STORE"); break;
        }
        return {Get("SERVER"), Get("ERROR_VALIDATION_ERROR") + "\n" + store, ""};
    }
    if (code == "TEST") return {Get("TITLE_ERROR"), "JUST TESTING\nERROR CODE : TEST", ""};
    // An unlisted code such as "abc" reads "abc", then "ERROR CODE : abc" on the next line.
    return {Get("TITLE_ERROR"), code + "\nERROR CODE : " + code, ""};
}
