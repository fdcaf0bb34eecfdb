/*
 * Finds the text for an id in up to three steps: the game's text object, the built-in English
 * table, and finally the id itself. Get runs these steps in order and stops at the first hit. The
 * table is built once and never changes, so references into it stay valid, while the text for an
 * unknown id lives in a buffer that each thread reuses.
 */
#include "server/ServerTexts.h"

#include <map>

#include "engine/scene.h"
#include "texts/TD.h"

namespace ServerTexts {
namespace {

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string. The table is a function-local static, so it is built on the first call.
const std::map<std::string, std::string, std::less<>>& Table() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"SERVER", "Server"},
        {"TITLE_ERROR", "Error"},
        {"MESSAGE_SERVER_CONNECT_FAIL_NETWORK_NOT_GOOD", "Could not reach the server. Please check your network and try again."},
        {"MESSAGE_INTERNET_CONNECTION_ERROR", "There is no internet connection. Please check your network."},
        {"MESSAGE_SERVER_TOO_MANY_CONNECTION", "The server is busy right now. Please try again in a moment."},
        {"MESSAGE_SERVER_DB_CONNECTION_FAIL", "The server's database is not answering. Please see the community page for news."},
        {"MESSAGE_SERVER_CONNECTION_FAIL", "The connection to the server failed. Please try again."},
        {"MESSAGE_NETWORK_501_GATEWAY_TIMEOUT", "The server took too long to answer. Please see the community page for news."},
        {"MESSAGE_HOST_ERROR", "The server cannot be reached. Please see the community page for news."},
        {"MESSAGE_INTERNAL_SERVER_ERROR", "The server had a problem. Please try again later."},
        {"MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG", "The server had a problem in "},
        {"MESSAGE_NETWORK_UNKNOWN_ERROR", "An unknown network error occurred: "},
        {"MESSAGE_SERVER_PROCESS_ERROR", "The server did not finish your request. Please try again."},
        {"SERVER_MAINTAINANCE", "The server is under maintenance."},
        {"SERVER_MAINTAINANCE_PLAYABLE", "You can keep playing; saving to the server is paused."},
        {"SERVER_MAINTAINANCE_REST_OF_TIME", "Time left"},
        {"UPDATE_NEEDED", "Update needed"},
        {"UPDATE_GOTO_MARKET", "A new version of the game is out. Please update it from the store."},
        {"SERVER_CHECK_VALIDATION_FAILED", "You are not signed in to the server. Please restart the game."},
        {"SERVER_DOING_BEFORE_ACTION_WAIT_PLEASE", "Please wait: the last request is still running."},
        {"FUNCTION_DEVELOPING", "This feature is still being made."},
        {"ERROR_VALIDATION_ERROR", "Your game could not be verified by the server."},
        {"ERROR_VALIDATION_ERROR_GOTO_STORE_ANDROID", "Please install the latest version from the Android store."},
        {"ERROR_VALIDATION_ERROR_GOTO_STORE_IOS", "Please install the latest version from the App store."},
        {"ERROR_VALIDATION_ERROR_GOTO_STORE", "Please install the latest version of the game."},
        {"NETWORK_ERROR_RETRY", "Network error. Please try again."},
        {"EARLY_ACCESS_NOTICE_TITLE", "Notice"},
        {"EARLY_ACCESS_NOTICE", "Thank you for playing!"},
        {"OK", "OK"},
        {"GO_TO_CAFE", "Community"},
    };
    // Entries are never added or removed after this, which is why Get can hand out references to
    // them.
    return table;
}

}  // namespace

// For an unknown id the reference is good only until the same thread asks for another unknown id,
// which overwrites the buffer. Copy the text if it has to last longer.
const std::string& Get(std::string_view id) {
    static thread_local std::string missing;
    // The text object is consulted only while a scene is current; before that, the English table
    // answers alone.
    if (qx::Scene::Current()) {
        if (const TD::Field* field = TD::FindField(id); field && field->text) {
            const std::string& text = TD::Ins()->*(field->text);
            // An empty field counts as no text and falls through to the table.
            if (!text.empty()) return text;
        }
    }
    auto it = Table().find(id);
    if (it != Table().end()) return it->second;
    missing = std::string(id);
    return missing;
}

}  // namespace ServerTexts
