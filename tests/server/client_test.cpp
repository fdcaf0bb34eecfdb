// The client without a network: the envelope, the classification of every kind of result
// text, the failure texts the HTTP layer writes, the refusal texts and the links.
#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "server/CS_ServerAction_ErrorMessage.h"
#include "server_fixture.h"

#ifdef QX_HAVE_MCRYPT
#include <mcrypt.h>
#endif

#include <random>

namespace {

using Json = qx::net::Json;

// Builds a good reply the way the wire carries it: the JSON is encrypted with the client's own
// cipher, framed, and marked with "D:::", where failure texts begin with "SERVER_". The number
// source handed to Frame returns 0, so the same JSON gives the same framing on each run.
std::string Answer(HXServerAction& c, const std::string& json) {
    return "D:::" + ServerWire::Frame(c.crypto().encrypt(json), [](int) { return 0; });
}

TEST_F(ServerTest, EnvelopeOrderLoginKeyAndSettingsVersionReset) {
    auto& c = client();
    EncryptedPlayerPrefs::SetInt("GAME_SETTING_VERSION", 4);
    auto first = c.MakeSendingJsonClass("quellix_supply_get");
    // The keys are gathered by iteration, so the comparison below fixes their order as well as
    // their names.
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"cv", "uidGPGS", "uid", "uidGPGSnew", "gsv", "os", "lt", "action", "sum"}));
    EXPECT_EQ(first["cv"], OS_Support::GetGameVersion());
    EXPECT_EQ(first["gsv"], "0");  // the stored version was from another client version
    EXPECT_EQ(first["os"], "ETC");
    EXPECT_EQ(first["uid"], "guest-0001");
    const int sum = std::stoi(first["sum"].get<std::string>());
    EXPECT_GE(sum, 0);
    EXPECT_LE(sum, 8);

    // Stored again so that the second envelope has a version to send; only the client version
    // known from the first call makes the outcome differ, "4" in place of "0".
    EncryptedPlayerPrefs::SetInt("GAME_SETTING_VERSION", 4);
    c.setLoginKey("key");
    auto second = c.MakeSendingJsonClass("quellix_supply_get");
    EXPECT_EQ(second["gsv"], "4");  // same client version now: the stored version is sent
    // The login key goes in right after the first member, not at the end.
    EXPECT_EQ(std::next(second.begin()).key(), "lk");

    HXHttpPost post = c.MakeHttpPost(second);
    // MakeHttpPost adds the checksum to the envelope it is given, so "second" has changed by now.
    // Digest is handed the envelope with "chk" already in it and must still arrive at the value
    // the client wrote.
    EXPECT_EQ((--second.end()).key(), "chk");
    EXPECT_EQ(second["chk"], ServerWire::Digest(second, c.md5password()));
    ASSERT_EQ(post.form().size(), 1u);
    EXPECT_EQ(post.form()[0].first, "d");
    EXPECT_EQ(post.url(), "http://127.0.0.1:8765/quellix/quellix_action.php");
    // No login took place, so the settings' default key pair opens the request. The decoded JSON
    // must equal the whole envelope, checksum included.
    const auto decoded = devserver::DecodeRequest(post.form()[0].second, qx::StringCipher(
        CS_Crypto::SettingKey("default"), CS_Crypto::SettingIV("default")));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, second);
}

// Result texts as the HTTP layer hands them over, and the box each one shows.
TEST_F(ServerTest, ClassificationOfFailureTexts) {
    auto& c = client();
    // The last member tells whether the box's OK button carries an action.
    struct Case {
        std::string text;
        std::string box;
        bool community;
    };
    // Several texts share words, so the order of the client's checks matters: "Connect failed :
    // Too many connections" must not end in the row of "Connect failed: the connection was lost",
    // and a ".php" in the text must not by itself lead to the row with the log. In that row the
    // script's bare name is cut from the address, so ".../q/quellix_action.php" gives
    // "quellix_action".
    const std::vector<Case> cases = {
        {"SERVER_CONNECT_FAIL", T("MESSAGE_SERVER_CONNECT_FAIL_NETWORK_NOT_GOOD"), false},
        {"SERVER_ERRORCannot resolve destination host /x.php", T("MESSAGE_INTERNET_CONNECTION_ERROR"), false},
        {"SERVER_ERRORConnect failed : Too many connections", T("MESSAGE_SERVER_TOO_MANY_CONNECTION"), false},
        {"SERVER_ERRORCan't connect to MySQL server", T("MESSAGE_SERVER_DB_CONNECTION_FAIL"), true},
        {"SERVER_ERRORConnect failed: the connection was lost", T("MESSAGE_SERVER_CONNECTION_FAIL"), false},
        {"SERVER_ERRORCould not resolve host: game.example", T("MESSAGE_INTERNET_CONNECTION_ERROR"), false},
        {"SERVER_ERROR504 Gateway Time-out (http://h/a.php)", T("MESSAGE_NETWORK_501_GATEWAY_TIMEOUT"), true},
        {"SERVER_ERRORcouldn't connect to host 127.0.0.1", T("MESSAGE_HOST_ERROR"), true},
        {"SERVER_ERROR500 Internal Server Error (http://h/a.php)", T("MESSAGE_INTERNAL_SERVER_ERROR"), false},
        {"SERVER_ERRORRequest timed out: http://h/q/quellix_action.php",
         T("MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG") + "quellix_action", false},
        {"SERVER_ERRORsomething odd", T("MESSAGE_NETWORK_UNKNOWN_ERROR") + "SERVER_ERRORsomething odd", false},
    };
    for (const auto& k : cases) {
        // Boxes pile up in the host, so they are cleared before each row for the count of exactly
        // one to hold.
        host->ClearPopups();
        EXPECT_EQ(c.RefineData(k.text), HXServerAction::RESULT_HANDLED) << k.text;
        ASSERT_EQ(host->popups().size(), 1u) << k.text;
        EXPECT_EQ(host->popups()[0].title, T("SERVER"));
        EXPECT_EQ(host->popups()[0].message, k.box) << k.text;
        EXPECT_EQ(static_cast<bool>(host->popups()[0].onOk), k.community) << k.text;
        EXPECT_FALSE(c.getJsonData().has_value());
    }
}

TEST_F(ServerTest, FailureTextsOfTheHttpLayerLandInTheirRows) {
    using qx::net::HttpOutcome;
    // Lets FailureText write the wording instead of spelling it out here, so a changed wording
    // that RefineData no longer recognises fails this test.
    auto text = [](HttpOutcome o, long status = 0) {
        qx::net::HttpResponse r;
        r.outcome = o;
        r.status = status;
        r.host = "game.example";
        r.url = "https://game.example/quellix/quellix_action.php";
        return "SERVER_ERROR" + HXHttpPost::FailureText(r);
    };
    auto& c = client();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {text(HttpOutcome::HttpStatus, 500), T("MESSAGE_INTERNAL_SERVER_ERROR")},
        {text(HttpOutcome::HttpStatus, 504), T("MESSAGE_NETWORK_501_GATEWAY_TIMEOUT")},
        {text(HttpOutcome::HttpStatus, 404), T("MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG") + "quellix_action"},
        {text(HttpOutcome::ResolveFailed), T("MESSAGE_INTERNET_CONNECTION_ERROR")},
        {text(HttpOutcome::ConnectFailed), T("MESSAGE_HOST_ERROR")},
        {text(HttpOutcome::Failed), T("MESSAGE_SERVER_CONNECTION_FAIL")},
        {text(HttpOutcome::TimedOut), T("MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG") + "quellix_action"},
        {text(HttpOutcome::Refused), T("MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG") + "quellix_action"},
        // Started without a server: no host to reach, told as no connection.
        {[] {
             // Same outcome as the Refused row above, but with a detail, no host and an address
             // that is only a path; this must give the connection box, not the one with the
             // script's name.
             qx::net::HttpResponse r;
             r.outcome = HttpOutcome::Refused;
             r.detail = "not a valid address";
             r.url = "/quellix/quellix_action.php";
             return "SERVER_ERROR" + HXHttpPost::FailureText(r);
         }(),
         T("MESSAGE_INTERNET_CONNECTION_ERROR")},
    };
    for (const auto& [result, box] : cases) {
        host->ClearPopups();
        c.RefineData(result);
        ASSERT_EQ(host->popups().size(), 1u) << result;
        EXPECT_EQ(host->popups()[0].message, box) << result;
    }
}

TEST_F(ServerTest, ClassificationOfAnswers) {
    auto& c = client();
    struct Case {
        std::string json;
        int result;
        bool box;
    };
    // The result is 1 for success, 0 for a refusal and 2 for an answer already dealt with. "True"
    // and "1" both count as success, a missing RESULT counts as a refusal, and the record may sit
    // in an object as well as in an array. "SE" is dealt with silently; an answer without a usable
    // record gets a box.
    const std::vector<Case> cases = {
        {R"([{"RESULT":"True","MESSAGE":""}])", 1, false},
        {R"([{"RESULT":"false","MESSAGE":"X"}])", 0, false},
        {R"([{"RESULT":"1"}])", 1, false},
        {R"([{"MESSAGE":"X"}])", 0, false},
        {R"({"a":{"RESULT":"true"}})", 1, false},
        {R"([{"RESULT":"SE"}])", 2, false},
        {R"([{"RESULT":"GM_SERVER_MAINTAINANCE","scd":"0"}])", 2, true},
        {R"([])", 2, true},
        {R"([1,2])", 2, true},
        {R"(not json)", 2, true},
    };
    for (const auto& k : cases) {
        host->ClearPopups();
        EXPECT_EQ(c.RefineData(Answer(c, k.json)), k.result) << k.json;
        EXPECT_EQ(!host->popups().empty(), k.box) << k.json;
        // This call also takes the JSON out of the client, which is why the same question on the
        // next line finds nothing.
        EXPECT_EQ(c.getJsonData().has_value(), k.result != 2) << k.json;
        EXPECT_FALSE(c.getJsonData().has_value());  // handed out once
    }
    host->ClearPopups();
    c.RefineData(Answer(c, R"([{"RESULT":"GM_SERVER_MAINTAINANCE","scd":"0"}])"));
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_TRUE(host->popups()[0].message.ends_with(" \u25CF "));
    host->ClearPopups();
    c.RefineData(Answer(c, "[]"));
    EXPECT_TRUE(c.lastRefineFault());
    host->ClearPopups();
    // Has the mark of a good answer, but "!" is no Base64 character, so it fails at decryption and
    // not at the JSON.
    EXPECT_EQ(c.RefineData("D:::abc!!!!xyz"), 2);
    EXPECT_EQ(host->popups().at(0).message, T("MESSAGE_NETWORK_UNKNOWN_ERROR") + "CRY ERROR");
}

TEST_F(ServerTest, RefusalTextsByCode) {
    // Element 0 of the returned texts is the box's title, element 1 its message.
    auto text = [](const std::string& code) { return CS_ServerAction_ErrorMessage::ErrorTextForCode(code); };
    EXPECT_EQ(text("quellix_tarsel_checking_server")[1], T("SERVER_MAINTAINANCE"));
    EXPECT_EQ(text("quellix_tarsel_developing")[0], T("SERVER"));
    EXPECT_EQ(text("TEST")[1], "JUST TESTING\nERROR CODE : TEST");
    EXPECT_EQ(text("X")[0], T("TITLE_ERROR"));
    // A code without a text of its own stands in as the message, and the code line follows it: "X"
    // gives "X", a line break, then "ERROR CODE : X".
    EXPECT_EQ(text("X")[1], "X\nERROR CODE : X");
    EXPECT_EQ(text("")[1], "\nERROR CODE : ");
    // The platform has to be set before the lookup, because this refusal names the store to go to.
    qx::Platform::Of(scene).kind = qx::PlatformKind::Android;
    EXPECT_EQ(text("quellix_check_validation_wrong_code")[1],
              T("ERROR_VALIDATION_ERROR") + "\n" + T("ERROR_VALIDATION_ERROR_GOTO_STORE_ANDROID"));

    client().showErrorLog(Json::parse(R"([{"RESULT":"false"}])"));
    ASSERT_EQ(host->popups().size(), 1u);  // no code: still a box
    EXPECT_EQ(host->popups()[0].message, "\nERROR CODE : ");
}

TEST_F(ServerTest, LinksAndEscaping) {
    // A space becomes %20 and not "+", which a mail program would show as a plus sign; a real "+"
    // therefore has to become %2B.
    EXPECT_EQ(HXServerAction::EscapeURL("I have an opinion"), "I%20have%20an%20opinion");
    EXPECT_EQ(HXServerAction::EscapeURL("a+b/c\n"), "a%2Bb%2Fc%0A");
    client().GoTo_SendMail();
    // The platform's opener only records addresses here, so the link can be read back without a
    // mail program starting.
    auto* opener = dynamic_cast<qx::RecordingUrlOpener*>(qx::Platform::Of(scene).urls.get());
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0], "mailto:support@quellix.example?subject=I%20have%20an%20opinion&body=Please%20fill%20in"
                                   "%20the%20content%20here.%0A%0A%0A%0A");
}

// The string cipher as the server messages use it, against libmcrypt's rijndael-256.
TEST(ServerCipher, SizesDefaultPairAndIndependentImplementation) {
    // A plain TEST has no fixture to prepare settings, so they are reset and loaded here before
    // the key pair is read.
    qx::Settings::Current() = qx::Settings();
    qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    const std::string key = CS_Crypto::SettingKey("default"), iv = CS_Crypto::SettingIV("default");
    // Blocks are 32 bytes and padding is added only to fill the last one: 32 bytes stay one block,
    // 44 characters in Base64, while 33 bytes become two blocks, 64 bytes.
    EXPECT_EQ(CS_Crypto::EncryptString(std::string(32, 'a'), key, iv).size(), 44u);
    EXPECT_EQ(qx::Base64Decode(CS_Crypto::EncryptString(std::string(33, 'a'), key, iv))->size(), 64u);
    EXPECT_EQ(CS_Crypto().encrypt("hello"), CS_Crypto(key, iv).encrypt("hello"));
    EXPECT_EQ(CS_Crypto("", iv).encrypt("hello"), "");  // one empty text is no default pair
    // Decryption keeps only what precedes the first line break.
    EXPECT_EQ(*CS_Crypto().decrypt(CS_Crypto(key, iv).encrypt("first\nsecond")), "first");
    EXPECT_EQ(*CS_Crypto().decrypt(""), "");
#ifdef QX_HAVE_MCRYPT
    // The fixed seed repeats the same 200 rounds on each run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(20240301);
    auto letters = [&](int n, char lo, int span) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(lo + static_cast<int>(rng() % span)));
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        // The start vector must be as long as the block, 32 bytes, although the key has only 16.
        const std::string k = letters(16, 'a', 26), v = letters(32, '0', 10);
        std::string text;
        const int len = static_cast<int>(rng() % 120);
        // Mixes printable ASCII with a three-byte UTF-8 character, so lengths in bytes and in
        // characters differ. No line break or zero byte can occur, as decryption would not give
        // those back.
        for (int i = 0; i < len; ++i) text += (rng() % 9 == 0) ? "\xEC\x95\x88" : std::string(1, static_cast<char>(' ' + rng() % 90));
        std::string block = text;
        // Rounds up to whole blocks and fills with zeros: 33 bytes become 64, 32 stay 32, and an
        // empty text stays empty.
        block.resize((text.size() + 31) / 32 * 32, '\0');
        MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        ASSERT_TRUE(td != MCRYPT_FAILED);
        ASSERT_GE(mcrypt_generic_init(td, const_cast<char*>(k.data()), 16, const_cast<char*>(v.data())), 0);
        // mcrypt encrypts in place, so from here on the block holds the expected ciphertext; an
        // empty one is skipped and compares as empty Base64.
        if (!block.empty()) mcrypt_generic(td, block.data(), static_cast<int>(block.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        EXPECT_EQ(CS_Crypto::EncryptString(text, k, v), qx::Base64Encode(block)) << round;
        // Decrypts libmcrypt's output rather than the client's own, so a mistake shared by both
        // directions of the client's cipher would still show.
        EXPECT_EQ(*CS_Crypto(k, v).decrypt(qx::Base64Encode(block)), text) << round;
    }
#endif
}

}  // namespace
