// MD5 hex digests and the strict Base64 codec.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "test_bytes.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"

namespace {

using qx::Base64Decode;
using qx::Base64Encode;

TEST(Md5, KnownDigests) {
    const struct {
        std::string in;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // NUL is hashed, not a stop
    };
    for (const auto& c : cases) EXPECT_EQ(qx::Md5Hex(c.in), c.hex) << c.in;
}

TEST(Base64, KnownEncodings) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
}

// The system library's encoder is an independent reference for every length and byte value.
TEST(Base64, MatchesSystemEncoderAndRoundTrips) {
    std::mt19937 rng(11);
    std::vector<std::string> inputs;
    for (std::size_t n = 0; n <= 70; ++n) inputs.push_back(qx::testing::RandomBytes(rng, n));
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    inputs.push_back(all);

    for (const auto& in : inputs) {
        std::string reference(4 * ((in.size() + 2) / 3) + 1, '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(reference.data()),
                                      reinterpret_cast<const unsigned char*>(in.data()),
                                      static_cast<int>(in.size()));
        reference.resize(static_cast<std::size_t>(n));
        const std::string encoded = Base64Encode(in);
        EXPECT_EQ(encoded, reference) << "length " << in.size();
        EXPECT_EQ(Base64Decode(encoded), std::optional<std::string>(in)) << "length " << in.size();
    }
}

TEST(Base64, IgnoresWhitespaceAnywhere) {
    const char* cases[] = {"Zm9v\nYmFy", "Zm9vYmFy\r\n", " Zm9v YmFy ", "\tZm\r\n9vYm\nFy"};
    for (const char* text : cases) {
        EXPECT_EQ(Base64Decode(text), std::optional<std::string>("foobar")) << text;
    }
    EXPECT_EQ(Base64Decode("Zm8=\n"), std::optional<std::string>("fo"));
    EXPECT_EQ(Base64Decode(" \n"), std::optional<std::string>(""));
}

TEST(Base64, RejectsMalformedText) {
    const std::string cases[] = {
        "Z",          // not a whole quad
        "Zm9",        // missing padding
        "Zm9vY",      // stray character after a quad
        "Zm9v!mFy",   // outside the alphabet
        "Zm9v-_Fy",   // the URL-safe alphabet is not accepted
        "Zm9v\xc3\xa9mF",  // non-ASCII bytes
        std::string("Zm9v\0mFy", 8),  // NUL is not whitespace
        "Zm=v",       // padding inside the quad
        "Zm8=Zm8=",   // padding before the end
        "Z===",       // three padding characters
        "====",       // padding only
        "Zh==",       // unused bits not zero (canonical form is "Zg==")
        "Zm9=",       // unused bits not zero (canonical form is "Zm8=")
        "Zm\v9v",     // vertical tab is not skipped
    };
    for (const auto& text : cases) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

}  // namespace
