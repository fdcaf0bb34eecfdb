// Our Rijndael against independent implementations: the system AES for the 16-byte block, and
// (when the test program has it) libmcrypt's Rijndael for all three block sizes and CBC.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#ifdef QX_HAVE_MCRYPT
#include <mcrypt.h>
#endif

#include <cstdint>
#include <random>
#include <string>

#include "engine/crypto/rijndael.h"
#include "engine/log.h"
#include "test_bytes.h"

namespace {

using qx::Rijndael;
using qx::Rijndael256;
using qx::testing::FromHex;
using qx::testing::Hex;
using qx::testing::RandomBytes;

// Runs the block cipher and the 32-byte-block CBC functions on keys and texts built as strings,
// and compares the results with another library, a fixed text or the input itself. Single-block
// checks go through EncryptWith and DecryptWith, which hand the cipher raw byte pointers. Random
// input comes from generators with constant seeds, so a failing trial can be repeated. CBC
// encryption fills the last block with zeros and decryption leaves them in place, so opened text
// is compared with the plain text plus its fill.
const std::uint8_t* U8(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
// Writes through this pointer cannot grow the string, so the caller must give it its full size
// first.
std::uint8_t* U8(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

// EncryptBlock gets no length, so the block must be exactly as long as the block size r was
// created with; the output is sized to match before the call.
std::string EncryptWith(const Rijndael& r, const std::string& block) {
    std::string out(block.size(), '\0');
    r.EncryptBlock(U8(block), U8(out));
    return out;
}
std::string DecryptWith(const Rijndael& r, const std::string& block) {
    std::string out(block.size(), '\0');
    r.DecryptBlock(U8(block), U8(out));
    return out;
}

// ECB on a single block is the bare block transform with no chaining, which makes it comparable
// with EncryptBlock. The key must be 16, 24 or 32 bytes: any other length falls through to
// AES-256, which reads 32 bytes from the key.
std::string SystemAesEcb(const std::string& key, const std::string& block) {
    const EVP_CIPHER* kind = key.size() == 16   ? EVP_aes_128_ecb()
                             : key.size() == 24 ? EVP_aes_192_ecb()
                                                : EVP_aes_256_ecb();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // One spare block of room for the library's writes; the resize below cuts the string back to
    // what was written.
    std::string out(block.size() + 16, '\0');
    int n = 0, tail = 0;
    // The chain stops at the first failing call but does not return, so the context is still freed
    // below. Padding must be off: with it on, a 16-byte block would come out as 32 bytes and never
    // match.
    const bool ok = EVP_EncryptInit_ex(ctx, kind, nullptr, U8(key), nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                    EVP_EncryptUpdate(ctx, U8(out), &n, U8(block), static_cast<int>(block.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx, U8(out) + n, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_TRUE(ok) << "system AES failed";
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

// The 16-byte block is AES, so the system library checks the S-box, key schedule (all three
// key lengths, including the extra substitution of 32-byte keys) and the round functions.
TEST(Rijndael, SixteenByteBlockMatchesSystemAes) {
    std::mt19937 rng(1);
    for (std::size_t keyBytes : {16u, 24u, 32u}) {
        for (int trial = 0; trial < 40; ++trial) {
            const std::string key = RandomBytes(rng, keyBytes);
            const auto r = Rijndael::Create(key, 16);
            ASSERT_TRUE(r.has_value());
            const std::string plain = RandomBytes(rng, 16);
            const std::string sealed = EncryptWith(*r, plain);
            ASSERT_EQ(Hex(sealed), Hex(SystemAesEcb(key, plain))) << "key bytes " << keyBytes;
            // The sealed block has just been shown equal to the system's, so this ties decryption
            // to AES too, not merely to our own encryption.
            ASSERT_EQ(Hex(DecryptWith(*r, sealed)), Hex(plain));
        }
    }
}

// A fixed answer for the game's block size, so the cipher stays pinned even where libmcrypt is
// missing. The expected text was produced by libmcrypt's rijndael-256 in CBC mode.
TEST(Rijndael256, CbcKnownAnswer) {
    // The key bytes count up from 00 to 1f and the IV bytes count down from ff to e0. The 16-byte
    // case takes the first half of the same key.
    std::string key, iv;
    for (int i = 0; i < 32; ++i) {
        key.push_back(static_cast<char>(i));
        iv.push_back(static_cast<char>(0xff - i));
    }
    // One full block and half of another: the 16 missing bytes are filled with zeros, giving 64
    // bytes, or 128 hex digits, of cipher text.
    const std::string plain = "Quellix star ball: block one....and a short tail";  // 48 bytes
    const struct {
        std::size_t keyBytes;
        const char* hex;
    } cases[] = {
        {16, "62fad3b9b57af64300754f5cb99c69374e1dfc8feea4b1b648828d4b7af41ce6"
             "77b55ad8aef8a1e7cbc92ed4f18bf7602b6eed5fce9e0e07d30d8d4204ee827d"},
        {32, "fc60d3ad02b25f69ce6487d2342b93a9fbb2dae9b822ec05ae8645f364e5a1fc"
             "c6908c950eea7fdc623dc306580a291d79d57db95d5900a1d0e635f7ad805e98"},
    };
    for (const auto& c : cases) {
        const std::string k = key.substr(0, c.keyBytes);
        const auto sealed = qx::Rijndael256CbcEncrypt(k, iv, plain);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(Hex(*sealed), c.hex) << "key bytes " << c.keyBytes;
        // Opens the fixed text rather than our own output, so decryption is checked even if
        // encryption is wrong.
        const auto opened = qx::Rijndael256CbcDecrypt(k, iv, FromHex(c.hex));
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plain + std::string(16, '\0'));
    }
}

TEST(Rijndael256, BlockCallsWorkInPlace) {
    std::mt19937 rng(5);
    const auto cipher = Rijndael256::Create(RandomBytes(rng, 32));
    ASSERT_TRUE(cipher.has_value());
    std::array<std::uint8_t, 32> original{}, separate{}, buffer{};
    for (auto& b : original) b = static_cast<std::uint8_t>(rng());
    buffer = original;
    // The result with separate buffers is the reference; a cipher that wrote output before it had
    // read all its input would differ from it in the next call.
    cipher->EncryptBlock(original, separate);
    cipher->EncryptBlock(buffer, buffer);
    EXPECT_EQ(buffer, separate);
    EXPECT_NE(buffer, original);
    cipher->DecryptBlock(buffer, buffer);
    EXPECT_EQ(buffer, original);
}

TEST(Rijndael256Cbc, ZeroFillWithoutExtraBlock) {
    std::mt19937 rng(7);
    const std::string key = RandomBytes(rng, 16), iv = RandomBytes(rng, 32);
    // Plain size and sealed size: rounded up to a multiple of 32, so 33 gives 64, while 32 stays
    // 32 and 0 stays 0.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0},   {1, 32},  {31, 32},
                                                         {32, 32}, {33, 64}, {64, 64}};
    for (const auto& [plainBytes, sealedBytes] : cases) {
        const std::string plain = RandomBytes(rng, plainBytes);
        const auto sealed = qx::Rijndael256CbcEncrypt(key, iv, plain);
        // Empty input must give an empty string, not nullopt, which is kept for rejected sizes.
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(sealed->size(), sealedBytes) << "plain bytes " << plainBytes;
        const auto opened = qx::Rijndael256CbcDecrypt(key, iv, *sealed);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plain + std::string(sealedBytes - plainBytes, '\0'));
    }
}

TEST(Rijndael256Cbc, BadSizesAreRejectedAndNeverLogTheKey) {
    std::mt19937 rng(9);
    const std::string iv = RandomBytes(rng, 32);
    // Keys here are plain letters, so a logged key would be found by a simple text search.
    const std::string goodKey = qx::testing::RandomText(rng, 16, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Shows that good sizes are accepted, so the refusals below come from the one bad size in each
    // row.
    const auto goodSealed = qx::Rijndael256CbcEncrypt(goodKey, iv, "payload");
    ASSERT_TRUE(goodSealed.has_value());

    const struct {
        std::size_t keyBytes, ivBytes, sealedBytes;
    } cases[] = {
        {0, 32, 32}, {15, 32, 32}, {17, 32, 32}, {33, 32, 32},  // key
        {16, 0, 32}, {16, 31, 32}, {32, 33, 32},                 // IV
        {16, 32, 31}, {16, 32, 33}, {24, 32, 1},                 // cipher text, decryption only
    };
    for (const auto& c : cases) {
        const std::string key = qx::testing::RandomText(rng, c.keyBytes, "abcdefghijklmnopqrstuvwxyz");
        const std::string badIv = RandomBytes(rng, c.ivBytes);
        const std::string sealed = RandomBytes(rng, c.sealedBytes);
        qx::log::Capture capture;
        // A whole sealed block means the key or the IV is the bad part, so encryption must refuse
        // as well. The other rows have a valid key and IV, with which encryption would succeed.
        if (c.sealedBytes % 32 == 0) {
            EXPECT_EQ(qx::Rijndael256CbcEncrypt(key, badIv, "payload"), std::nullopt);
        }
        EXPECT_EQ(qx::Rijndael256CbcDecrypt(key, badIv, sealed), std::nullopt)
            << c.keyBytes << "/" << c.ivBytes << "/" << c.sealedBytes;
        EXPECT_GE(capture.lines(), 1);
        // Searching for an empty string matches at position 0, so the row with the empty key would
        // fail this check.
        if (!key.empty()) {
            EXPECT_EQ(capture.text().find(key), std::string::npos);
        }
    }

    qx::log::Capture capture;
    EXPECT_FALSE(Rijndael::Create(goodKey, 20).has_value());
    EXPECT_FALSE(Rijndael::Create(goodKey, 64).has_value());
    EXPECT_EQ(capture.lines(), 2);
    EXPECT_EQ(capture.text().find(goodKey), std::string::npos);
}

#ifdef QX_HAVE_MCRYPT

// One run of libmcrypt; the data must already be whole blocks.
std::string Mcrypt(const char* algorithm, const char* mode, const std::string& key,
                   const std::string& iv, std::string data, bool encrypt) {
    MCRYPT td = mcrypt_module_open(const_cast<char*>(algorithm), nullptr, const_cast<char*>(mode),
                                   nullptr);
    // No module was opened, so there is nothing to deinit or close.
    if (td == MCRYPT_FAILED) {
        ADD_FAILURE() << "libmcrypt has no " << algorithm << "/" << mode;
        return {};
    }
    std::string ivCopy = iv;
    // ECB callers pass an empty IV, which becomes a null pointer here.
    const int init = mcrypt_generic_init(td, const_cast<char*>(key.data()),
                                         static_cast<int>(key.size()),
                                         ivCopy.empty() ? nullptr : ivCopy.data());
    EXPECT_GE(init, 0) << "libmcrypt init";
    // Zero-length messages skip the call and come back empty, matching our own result for them.
    if (init >= 0 && !data.empty()) {
        const int rc = encrypt ? mcrypt_generic(td, data.data(), static_cast<int>(data.size()))
                               : mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        EXPECT_EQ(rc, 0) << "libmcrypt run";
    }
    // Deinit pairs only with a successful init, but the module is closed either way.
    if (init >= 0) mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

// Every block size against every key size, one block at a time: this also checks the 24 and
// 32-byte blocks' row shifts and the longer key schedules that AES never exercises.
TEST(RijndaelMcrypt, EveryBlockAndKeySizeMatches) {
    std::mt19937 rng(3);
    const std::pair<std::size_t, const char*> blocks[] = {
        {16, "rijndael-128"}, {24, "rijndael-192"}, {32, "rijndael-256"}};
    for (const auto& [blockBytes, algorithm] : blocks) {
        for (std::size_t keyBytes : {16u, 24u, 32u}) {
            for (int trial = 0; trial < 20; ++trial) {
                const std::string key = RandomBytes(rng, keyBytes);
                const std::string plain = RandomBytes(rng, blockBytes);
                const auto r = Rijndael::Create(key, blockBytes);
                ASSERT_TRUE(r.has_value());
                const std::string sealed = EncryptWith(*r, plain);
                ASSERT_EQ(Hex(sealed), Hex(Mcrypt(algorithm, "ecb", key, "", plain, true)))
                    << algorithm << " key bytes " << keyBytes;
                ASSERT_EQ(Hex(DecryptWith(*r, sealed)), Hex(plain));
            }
        }
    }
}

// CBC over many lengths, keys and IVs; libmcrypt is given the zero-filled input, which is what
// our encryption does on its own.
TEST(RijndaelMcrypt, Cbc256MatchesOnRandomMessages) {
    std::mt19937 rng(42);
    for (std::size_t keyBytes : {16u, 24u, 32u}) {
        // Reaches from no block at all to five: 130 bytes are filled up to 160.
        for (std::size_t length = 0; length <= 130; ++length) {
            const std::string key = RandomBytes(rng, keyBytes);
            const std::string iv = RandomBytes(rng, 32);
            const std::string plain = RandomBytes(rng, length);
            std::string filled = plain;
            // For example 33 becomes 64 / 32 * 32 = 64, and 32 becomes 63 / 32 * 32 = 32.
            filled.resize((length + 31) / 32 * 32, '\0');

            const auto sealed = qx::Rijndael256CbcEncrypt(key, iv, plain);
            ASSERT_TRUE(sealed.has_value());
            const std::string reference = Mcrypt("rijndael-256", "cbc", key, iv, filled, true);
            ASSERT_EQ(Hex(*sealed), Hex(reference)) << "key bytes " << keyBytes << " length " << length;

            // And the other way round: we open what libmcrypt sealed.
            const auto opened = qx::Rijndael256CbcDecrypt(key, iv, reference);
            ASSERT_TRUE(opened.has_value());
            ASSERT_EQ(Hex(*opened), Hex(filled));
        }
    }
}

#endif  // QX_HAVE_MCRYPT

}  // namespace
