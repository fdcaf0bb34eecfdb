// The text cipher used for server messages: round trips, the first-line and NUL rules, and
// rejection of malformed input and of key/IV texts of the wrong length.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/crypto/base64.h"
#include "engine/crypto/rijndael.h"
#include "engine/crypto/string_cipher.h"
#include "engine/log.h"
#include "test_bytes.h"

namespace {

using qx::StringCipher;
using qx::testing::RandomText;

constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kDigits = "0123456789";

// A key text of 16 letters and an IV text of 32 digits, freshly generated for the tests.
class StringCipherTest : public ::testing::Test {
protected:
    std::mt19937 rng{2024};
    std::string key = RandomText(rng, 16, kLetters);
    std::string iv = RandomText(rng, 32, kDigits);
    StringCipher cipher{key, iv};

    // What a sender would produce for raw bytes, built from the lower layers directly.
    std::string SealRaw(const std::string& raw) {
        return qx::Base64Encode(qx::Rijndael256CbcEncrypt(key, iv, raw).value());
    }
};

TEST_F(StringCipherTest, RoundTripsSingleLineText) {
    ASSERT_TRUE(cipher.valid());
    const std::string cases[] = {
        "",
        "v",
        "{\"RESULT\":true,\"uid\":\"12345\"}",
        std::string(32, 'x'),  // exactly one block, so no fill
        std::string(33, 'y'),
        "\xed\x95\x9c\xea\xb8\x80 \xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88 \xe2\x9c\x93",
    };
    for (const auto& text : cases) {
        const auto sealed = cipher.Encrypt(text);
        ASSERT_TRUE(sealed.has_value());
        if (text.empty()) {
            EXPECT_EQ(*sealed, "");
        }
        EXPECT_EQ(cipher.Decrypt(*sealed), std::optional<std::string>(text)) << text;

        // The message is the CBC text under exactly this key and IV, in Base64.
        const auto bytes = qx::Base64Decode(*sealed);
        ASSERT_TRUE(bytes.has_value());
        const auto opened = qx::Rijndael256CbcDecrypt(key, iv, *bytes);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->substr(0, text.size()), text);
        EXPECT_EQ(opened->find_first_not_of('\0', text.size()), std::string::npos);
    }
}

TEST_F(StringCipherTest, KeepsFirstLineAndDropsNuls) {
    const std::pair<std::string, std::string> cases[] = {
        {"first\nsecond", "first"},
        {"first\rsecond", "first"},
        {"first\r\nsecond", "first"},
        {"\nonly after", ""},
        {std::string("a\0b\0c", 5), "abc"},
        {std::string("ab\0\0\ncd\0", 8), "ab"},
        {std::string("\0\0\0", 3), ""},
        {std::string(31, 'z') + "\n" + std::string(40, 'w'), std::string(31, 'z')},  // break ends block one
    };
    for (const auto& [raw, expected] : cases) {
        EXPECT_EQ(cipher.Decrypt(SealRaw(raw)), std::optional<std::string>(expected))
            << qx::testing::Hex(raw);
    }
    // Our own encryption goes through the same rule on the way back.
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("top\nbottom").value()), std::optional<std::string>("top"));
}

TEST_F(StringCipherTest, AcceptsTrailingLineBreakOfAServerBody) {
    EXPECT_EQ(cipher.Decrypt(SealRaw("answer") + "\r\n"), std::optional<std::string>("answer"));
}

TEST_F(StringCipherTest, RejectsMalformedMessages) {
    const std::string sealed = SealRaw("answer");
    const std::string cases[] = {
        "not base64!",
        sealed.substr(0, sealed.size() - 1),  // cut Base64
        qx::Base64Encode("abc"),              // valid Base64, but not whole cipher blocks
        qx::Base64Encode(std::string(33, 'q')),
    };
    for (const auto& text : cases) {
        qx::log::Capture capture;
        EXPECT_EQ(cipher.Decrypt(text), std::nullopt) << text;
        EXPECT_GE(capture.lines(), 1);
    }
}

TEST(StringCipher, WrongKeyOrIvLengthIsRejectedWithoutLoggingIt) {
    std::mt19937 rng(77);
    const std::pair<std::size_t, std::size_t> cases[] = {{15, 32}, {20, 32}, {16, 16}, {16, 0}, {0, 0}};
    for (const auto& [keyBytes, ivBytes] : cases) {
        const std::string key = RandomText(rng, keyBytes, kLetters);
        const std::string iv = RandomText(rng, ivBytes, kDigits);
        qx::log::Capture capture;
        const StringCipher cipher(key, iv);
        EXPECT_FALSE(cipher.valid());
        EXPECT_EQ(cipher.Encrypt("hello"), std::nullopt);
        EXPECT_EQ(cipher.Decrypt(qx::Base64Encode(std::string(32, 'a'))), std::nullopt);
        EXPECT_GE(capture.lines(), 3) << keyBytes << "/" << ivBytes;
        if (!key.empty()) {
            EXPECT_EQ(capture.text().find(key), std::string::npos);
        }
        if (ivBytes >= 8) {
            EXPECT_EQ(capture.text().find(iv), std::string::npos);
        }
    }
}

}  // namespace
