/*
 * Encrypts and decrypts text with AES-256-GCM under one fixed key. The constructor loads the key
 * into two OpenSSL contexts, one per direction. Seal takes an IV from the pool behind nextIv and
 * packs IV, ciphertext and tag into one string, which Open takes apart and verifies. A context
 * that could not be set up stays null and makes its method return false. Contexts and pool are
 * shared between calls without a lock, so calls on one Sealer must not overlap.
 */
#include "engine/store/sealer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

namespace qx {

namespace {
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
}  // namespace

PrefKey DerivePrefKey(std::string_view settingText) {
    PrefKey key{};
    unsigned int len = 0;
    EVP_Digest(settingText.data(), settingText.size(), key.data(), &len, EVP_sha256(), nullptr);
    return key;
}

Sealer::Sealer(const PrefKey& key) : key_(key) {
    // The key schedule is set up once per context; each seal or open only supplies its IV.
    enc_ = EVP_CIPHER_CTX_new();
    dec_ = EVP_CIPHER_CTX_new();
    if (enc_ && EVP_EncryptInit_ex(enc_, EVP_aes_256_gcm(), nullptr, key_.data(), nullptr) != 1) {
        EVP_CIPHER_CTX_free(enc_);
        enc_ = nullptr;
    }
    if (dec_ && EVP_DecryptInit_ex(dec_, EVP_aes_256_gcm(), nullptr, key_.data(), nullptr) != 1) {
        EVP_CIPHER_CTX_free(dec_);
        dec_ = nullptr;
    }
}

Sealer::~Sealer() {
    EVP_CIPHER_CTX_free(enc_);
    EVP_CIPHER_CTX_free(dec_);
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(ivPool_.data(), ivPool_.size());
}

// ivUsed_ starts at the pool's full 3072 bytes, so the first call fills it; one fill serves 256
// IVs. If RAND_bytes fails, ivUsed_ stays at the end and the next call tries again.
bool Sealer::nextIv(unsigned char* iv) {
    if (ivUsed_ + kIvBytes > ivPool_.size()) {
        if (RAND_bytes(ivPool_.data(), static_cast<int>(ivPool_.size())) != 1) return false;
        ivUsed_ = 0;
    }
    for (size_t i = 0; i < kIvBytes; ++i) iv[i] = ivPool_[ivUsed_ + i];
    // Each IV is handed out once and then wiped from the pool.
    OPENSSL_cleanse(ivPool_.data() + ivUsed_, kIvBytes);
    ivUsed_ += kIvBytes;
    return true;
}

bool Sealer::Seal(std::string_view extra, std::string_view plain, std::string& out) {
    // Cleared before anything is read, so out must not be the string that plain or extra points
    // into.
    out.clear();
    // EVP lengths are int. The margin of 64 covers the 28 bytes of overhead, so a sealed text also
    // passes the INT_MAX check in Open.
    if (!enc_ || plain.size() > INT_MAX - 64 || extra.size() > INT_MAX) return false;
    out.resize(kIvBytes + plain.size() + kTagBytes);
    unsigned char* iv = Bytes(out);
    unsigned char* body = iv + kIvBytes;
    int len = 0, tail = 0;
    // GCM needs this order: IV, extra data (null output pointer), text, final, tag. Ten bytes of
    // text give 38: IV at 0, ciphertext at 12, tag at 22.
    bool ok = nextIv(iv) &&
              EVP_EncryptInit_ex(enc_, nullptr, nullptr, nullptr, iv) == 1 &&
              EVP_EncryptUpdate(enc_, nullptr, &len, Bytes(extra), static_cast<int>(extra.size())) == 1 &&
              EVP_EncryptUpdate(enc_, body, &len, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(enc_, body + len, &tail) == 1 &&
              static_cast<size_t>(len + tail) == plain.size() &&
              EVP_CIPHER_CTX_ctrl(enc_, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                                  body + plain.size()) == 1;
    if (!ok) out.clear();
    return ok;
}

bool Sealer::Open(std::string_view extra, std::string_view sealed, std::string& out) {
    out.clear();
    if (!dec_ || sealed.size() < kOverhead || sealed.size() > INT_MAX || extra.size() > INT_MAX) return false;
    const unsigned char* iv = Bytes(sealed);
    const unsigned char* body = iv + kIvBytes;
    size_t bodyLen = sealed.size() - kOverhead;
    // OpenSSL takes the expected tag through a non-const pointer.
    unsigned char tag[kTagBytes];
    for (size_t i = 0; i < kTagBytes; ++i) tag[i] = body[bodyLen + i];
    out.resize(bodyLen);
    int len = 0, tail = 0;
    bool ok = EVP_DecryptInit_ex(dec_, nullptr, nullptr, nullptr, iv) == 1 &&
              EVP_DecryptUpdate(dec_, nullptr, &len, Bytes(extra), static_cast<int>(extra.size())) == 1 &&
              EVP_DecryptUpdate(dec_, Bytes(out), &len, body, static_cast<int>(bodyLen)) == 1 &&
              EVP_CIPHER_CTX_ctrl(dec_, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) == 1 &&
              EVP_DecryptFinal_ex(dec_, Bytes(out) + len, &tail) == 1;
    if (!ok) {
        // The text is decrypted before EVP_DecryptFinal_ex checks the tag, so unverified bytes
        // must be wiped here and not reach the caller.
        OPENSSL_cleanse(out.data(), out.size());
        out.clear();
    }
    return ok;
}

}  // namespace qx
