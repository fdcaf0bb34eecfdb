// The wire format's pure pieces: digest, filler, answer marker, lenient readers, date-time
// text, maintenance countdown, script name, and the stand-in's request decoder.
#include <gtest/gtest.h>

#include <random>

#include "engine/crypto/md5.h"
#include "engine/crypto/string_cipher.h"
#include "engine/net/http_client.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "server/ServerWire.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/wire_peer.h"

namespace {

using ServerWire::Json;

TEST(ServerWire, DigestRunsOverValuesInOrderWithoutItself) {
    Json j = Json::object();
    j["cv"] = "1.0.0";
    j["uid"] = "u";
    j["sum"] = "4";
    // The digest input is the bare values joined with no separator and no keys, then the salt:
    // "1.0.0" + "u" + "4" + "salt".
    const std::string chk = ServerWire::Digest(j, "salt");
    EXPECT_EQ(chk, qx::Md5Hex("1.0.0u4salt"));
    EXPECT_EQ(chk.size(), 32u);
    // Storing the digest and hashing again must give the same result, so a receiver can check a
    // message as it arrived, without first removing "chk".
    j["chk"] = chk;
    EXPECT_EQ(ServerWire::Digest(j, "salt"), chk);  // "chk" is no input of its own
    j["uid"] = "v";
    EXPECT_NE(ServerWire::Digest(j, "salt"), chk);
    // Order matters: the same values in another order give another digest.
    Json k = Json::object();
    k["uid"] = "u";
    k["cv"] = "1.0.0";
    k["sum"] = "4";
    EXPECT_NE(ServerWire::Digest(k, "salt"), chk);

    // A text member goes in as its characters, unquoted and unescaped; any other member as its
    // JSON text on one line without spaces. Only the top-level "chk" is left out.
    const Json mixed = Json::parse(R"({"n":12,"neg":-3,"big":3000000000,"f":2.5,"t":true,"no":false,"z":null,
        "s":"say \"hi\"","num":"12","o":{"x":1,"chk":"in","y":[1,"two",{}]},"a":[],"chk":"out"})");
    // Values run straight into each other: 12, -3, 3000000000 and 2.5 become "12-330000000002.5".
    // The "chk" inside "o" stays in as part of that member's JSON text.
    EXPECT_EQ(ServerWire::DigestInput(mixed),
              R"(12-330000000002.5truefalsenullsay "hi"12{"x":1,"chk":"in","y":[1,"two",{}]}[])");
    EXPECT_EQ(ServerWire::Digest(mixed, "salt"), qx::Md5Hex(ServerWire::DigestInput(mixed) + "salt"));
    // So the digest does not tell a number from the text of its digits.
    EXPECT_EQ(ServerWire::DigestInput(Json::parse(R"({"a":7,"b":"7"})")), "77");
}

// Frame puts three filler characters before the text and three after it, each picked from the text
// by the index the callback returns. Unframe cuts by count alone, so it needs no knowledge of what
// was picked.
TEST(ServerWire, FillerComesFromTheTextAndUnframes) {
    const std::string b64 = "QUJDREVGR0hJSktMTU5PUA==";
    int draws = 0;
    const std::string framed = ServerWire::Frame(b64, [&](int n) {
        // The text has 24 characters and the bound is 23, so an index runs from 0 to 22 and the
        // last position is never drawn. The callback returns 0, 7, 14, 21, 5 and 12 for six draws,
        // which keeps the test repeatable.
        EXPECT_EQ(n, static_cast<int>(b64.size()) - 1);
        return (draws++ * 7) % n;
    });
    ASSERT_EQ(framed.size(), b64.size() + 6);
    // Checks the three characters at each end, the second line counting inward from the back. The
    // last character is cut from the searched text to match the range of the draws.
    for (size_t i : {0u, 1u, 2u}) {
        EXPECT_NE(b64.substr(0, b64.size() - 1).find(framed[i]), std::string::npos);
        EXPECT_NE(b64.substr(0, b64.size() - 1).find(framed[framed.size() - 1 - i]), std::string::npos);
    }
    EXPECT_EQ(ServerWire::Unframe(framed), b64);
    EXPECT_EQ(ServerWire::AnswerCipherText("<html>D:::" + framed), b64);
    EXPECT_EQ(ServerWire::AnswerCipherText("xyz" + framed), b64);  // no marker: from the 4th on
    // Six characters after the marker are filler and nothing else, so the cipher text is empty. An
    // empty answer gives the same result instead of failing.
    EXPECT_EQ(ServerWire::AnswerCipherText("D:::abcdef"), "");
    EXPECT_EQ(ServerWire::AnswerCipherText(""), "");
}

TEST(ServerWire, LenientReaders) {
    const Json a = Json::parse(R"({"i":"12","n":12,"f":"12.5","fn":12.5,"big":"2147483648","neg":" -7 ",
        "l":"3000000000","t":true,"z":null,"x":"abc","obj":{}})");
    struct Case {
        const char* key;
        int i;
        long long l;
        float f;
    };
    // A value that does not fit the asked type reads as 0; it is neither truncated nor wrapped.
    // "12.5" is 0 as an integer, not 12, and 2147483648, one above the largest 32-bit int, is 0
    // from ReadInt but whole from ReadLong. Blanks around "-7" are accepted, and a JSON true is
    // not a number.
    for (const Case& c : {Case{"i", 12, 12, 12.0f}, Case{"n", 12, 12, 12.0f}, Case{"f", 0, 0, 12.5f},
                          Case{"fn", 0, 0, 12.5f}, Case{"big", 0, 2147483648LL, 2147483648.0f},
                          Case{"neg", -7, -7, -7.0f}, Case{"l", 0, 3000000000LL, 3e9f}, Case{"t", 0, 0, 0.0f},
                          Case{"z", 0, 0, 0.0f}, Case{"x", 0, 0, 0.0f}, Case{"missing", 0, 0, 0.0f}}) {
        EXPECT_EQ(ServerWire::ReadInt(a, c.key), c.i) << c.key;
        EXPECT_EQ(ServerWire::ReadLong(a, c.key), c.l) << c.key;
        EXPECT_FLOAT_EQ(ServerWire::ReadFloat(a, c.key), c.f) << c.key;
    }
    EXPECT_EQ(ServerWire::ReadText(a, "n"), "12");
    EXPECT_EQ(ServerWire::ReadText(a, "missing"), "");
    // An array where an object is expected reads like a missing member.
    EXPECT_EQ(ServerWire::ReadInt(Json::array(), "i"), 0);

    // "false" in either letter case, the empty text and a missing member read as false; "1" and a
    // real JSON true read as true.
    const Json r = Json::parse(R"({"a":"True","b":"false","c":"1","d":"","e":"FALSE","f":true})");
    for (auto [key, expected] : std::vector<std::pair<const char*, bool>>{
             {"a", true}, {"b", false}, {"c", true}, {"d", false}, {"e", false}, {"f", true}, {"none", false}})
        EXPECT_EQ(ServerWire::ReadBoolText(r, key), expected) << key;
}

TEST(ServerWire, LastElementOfTheAnswer) {
    // The last element of an object is the value of its last member, without the key. An empty
    // array or a plain number has none and gives null, so a caller must test the result before
    // using it.
    EXPECT_EQ(*ServerWire::LastElement(Json::parse(R"([{"a":1},{"b":2}])")), Json::parse(R"({"b":2})"));
    EXPECT_EQ(*ServerWire::LastElement(Json::parse(R"({"x":1,"y":{"b":2}})")), Json::parse(R"({"b":2})"));
    EXPECT_EQ(ServerWire::LastElement(Json::array()), nullptr);
    EXPECT_EQ(ServerWire::LastElement(Json::parse("3")), nullptr);
}

TEST(ServerWire, DateTimeText) {
    // 19783 days after 1970-01-01 is 2024-03-01, and 43200 seconds is noon. The texts are read as
    // UTC; a fraction is dropped and missing seconds count as 0.
    const long long march = 19783LL * 86400 + 43200;
    for (const char* text : {"2024-03-01 12:00:00", "2024-03-01T12:00:00", "2024/03/01 12:00:00", " 2024-03-01 12:00:00\n",
                             "2024-03-01T12:00:00.250Z", "2024-03-01 12:00"})
        EXPECT_EQ(ServerWire::ParseDateTime(text), march) << text;
    EXPECT_EQ(ServerWire::ParseDateTime("2024-03-01"), 19783LL * 86400);
    EXPECT_EQ(ServerWire::ParseDateTime("1970-01-01 00:00:00"), 0);
    // The first day of year 1 is a valid date with a negative time, 719162 days before 1970, so a
    // caller must not take a negative result for a failure. Year 0 is refused below.
    EXPECT_EQ(ServerWire::ParseDateTime("0001-01-01 00:00:00"), ServerWire::kZeroDateSeconds);
    EXPECT_EQ(ServerWire::kZeroDateSeconds / 86400, -719162);
    // Days are checked against the month and the leap year: 2023-02-29 fails while 2024-02-29
    // passes. One-digit months and trailing words are refused too.
    for (const char* bad : {"", "SERVER_ERROR", "2024-02-30 00:00:00", "2023-02-29", "2024-13-01", "2024-03-01 24:00:00",
                            "2024-03-01 12:60:00", "2024-3-1", "2024-03-01 12:00:00 extra", "0000-01-01"})
        EXPECT_FALSE(ServerWire::ParseDateTime(bad).has_value()) << bad;
    EXPECT_TRUE(ServerWire::ParseDateTime("2024-02-29 23:59:59").has_value());
    // Negative times must fall into the day before: -1 is 1969-12-31 23:59:59.
    for (long long t : {0LL, march, 4102444799LL, -1LL, ServerWire::kZeroDateSeconds})
        EXPECT_EQ(ServerWire::ParseDateTime(ServerWire::FormatDateTime(t)), t) << t;
}

TEST(ServerWire, MaintenanceCountdownAndScriptName) {
    // Leading units that are zero are left out and the rest keep two digits: 3725 is 1 h 2 min 5
    // s, while 125 has no hour part. At zero or below the text is empty.
    for (auto [s, text] : std::vector<std::pair<long long, const char*>>{
             {3725, "01:02:05s"}, {36000, "10:00:00s"}, {35999, "09:59:59s"}, {125, "02:05s"}, {60, "01:00s"},
             {45, "45s"}, {5, "05s"}, {0, ""}, {-3, ""}})
        EXPECT_EQ(ServerWire::MaintenanceRemaining(s), text) << s;

    // The name is what stands between the last slash before ".php" and ".php" itself; a query
    // after it does not matter.
    EXPECT_EQ(ServerWire::ScriptName("SERVER_ERRORRequest timed out: http://h/quellix/quellix_action.php"), "quellix_action");
    EXPECT_EQ(ServerWire::ScriptName("SERVER_ERROR404 Not Found (http://h/a/b/check.php?x)"), "check");
    EXPECT_FALSE(ServerWire::ScriptName("SERVER_ERRORno script here").has_value());
}

TEST(DevServerDecoder, ReadsOnlyWellFormedRequests) {
    qx::Settings settings;
    settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    qx::StringCipher cipher(settings.GetString("cipher.default.key"), settings.GetString("cipher.default.iv"));
    const std::string b64 = *cipher.Encrypt(R"({"cv":"1.0.0","action":"a","chk":"x"})");
    auto ok = devserver::DecodeRequest("abc" + b64 + "xyz", cipher);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ServerWire::ReadText(*ok, "action"), "a");
    EXPECT_EQ(ok->begin().key(), "cv");  // member order kept for the digest

    // Without filler, the cut at both ends takes six characters of the real cipher text.
    EXPECT_FALSE(devserver::DecodeRequest(b64, cipher).has_value());  // filler missing
    EXPECT_FALSE(devserver::DecodeRequest("", cipher).has_value());
    EXPECT_FALSE(devserver::DecodeRequest("abc%%%%xyz", cipher).has_value());
    // This and the next text decrypt properly; they are refused for their content, an array
    // instead of an object and JSON that breaks off.
    EXPECT_FALSE(devserver::DecodeRequest("abc" + *cipher.Encrypt("[1,2]") + "xyz", cipher).has_value());
    EXPECT_FALSE(devserver::DecodeRequest("abc" + *cipher.Encrypt("{\"a\":") + "xyz", cipher).has_value());

    // The peer helpers build what the decoder reads back, digest included.
    std::mt19937 rng(3);
    devserver::Config config;
    config.clientVersion = "1.0.0";
    auto envelope = devserver::RequestEnvelope(config, "quellix_supply_get", "u-1", "key");
    auto round = devserver::DecodeRequest(devserver::EncodeRequest(envelope, "salt", cipher, rng), cipher);
    ASSERT_TRUE(round.has_value());
    // The digest is computed again from the decoded members, so it matches only if their values
    // and order survived the trip.
    EXPECT_EQ(ServerWire::ReadText(*round, "chk"), ServerWire::Digest(*round, "salt"));
    EXPECT_EQ(ServerWire::ReadText(*round, "lk"), "key");

    // Parts compare as numbers, 9 before 10, where a text comparison would put "1.0.10" first.
    EXPECT_TRUE(devserver::VersionOlder("1.0.9", "1.0.10"));
    EXPECT_FALSE(devserver::VersionOlder("1.1", "1.0.10"));
    EXPECT_FALSE(devserver::VersionOlder("1.0.0", "1.0"));
}

// The server reads its own form bodies (the library's form reading stops at 8 KiB).
TEST(DevServerDecoder, FormFieldsDecodeLikeTheClientEncodesThem) {
    const std::string value = "a+b/c=d e&f%\u00e9";
    EXPECT_EQ(devserver::FormValue("d=" + qx::net::FormEscape(value), "d"), value);
    struct Case {
        const char* body;
        std::optional<std::string> d;
    };
    // The first "d" wins, and names are unescaped before they are compared, so "%64" matches and
    // "d%3D" does not. A bare "d" is present but empty, unlike an absent field, and broken escapes
    // stay as they are.
    for (const Case& c : {Case{"d=abc", "abc"}, Case{"x=1&d=a%2Bb%3D", "a+b="}, Case{"d=a+b", "a b"},
                          Case{"d", ""}, Case{"d=", ""}, Case{"&&d=1&", "1"}, Case{"d=1&d=2", "1"},
                          Case{"dd=1&d%3D=2", std::nullopt}, Case{"%64=named", "named"}, Case{"d=%zz%4", "%zz%4"},
                          Case{"d=%", "%"}, Case{"", std::nullopt}, Case{"x=d", std::nullopt}})
        EXPECT_EQ(devserver::FormValue(c.body, "d"), c.d) << c.body;
}

}  // namespace
