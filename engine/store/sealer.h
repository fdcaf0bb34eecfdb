// Sealing for the encrypted preference store: AES-256-GCM through OpenSSL, a fresh random
// 12-byte IV per seal, the 16-byte tag kept with the text. Also the key derivation that
// turns any setting text into the 32-byte key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace qx {

using PrefKey = std::array<uint8_t, 32>;

// SHA-256 of the text, so a setting of any length and content gives a full-strength key.
PrefKey DerivePrefKey(std::string_view settingText);

class Sealer {
public:
    static constexpr size_t kIvBytes = 12;
    static constexpr size_t kTagBytes = 16;
    static constexpr size_t kOverhead = kIvBytes + kTagBytes;

    explicit Sealer(const PrefKey& key);
    ~Sealer();
    Sealer(const Sealer&) = delete;
    Sealer& operator=(const Sealer&) = delete;

    // out = IV || ciphertext || tag. The extra data is authenticated but not stored, so the
    // same extra data must be given to Open. False only when OpenSSL itself fails.
    bool Seal(std::string_view extra, std::string_view plain, std::string& out);
    // False when the text was altered, sealed under another key or other extra data, or is
    // too short to be a sealed text; out is then left empty.
    bool Open(std::string_view extra, std::string_view sealed, std::string& out);

private:
    bool nextIv(unsigned char* iv);

    PrefKey key_;
    // IVs are drawn from OpenSSL's generator a block at a time: one call per IV costs more
    // than the sealing itself when a frame commits many values.
    std::array<unsigned char, kIvBytes * 256> ivPool_{};
    size_t ivUsed_ = sizeof(ivPool_);
    EVP_CIPHER_CTX* enc_ = nullptr;
    EVP_CIPHER_CTX* dec_ = nullptr;
};

}  // namespace qx
