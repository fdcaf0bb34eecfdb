/*
 * Both directions run on a key schedule and an IV fixed at construction. Each call tests valid()
 * before it dereferences cipher_, so a wrong key or IV shows up as nullopt, not as an exception.
 */
#include "engine/crypto/string_cipher.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "engine/crypto/base64.h"
#include "engine/log.h"

namespace qx {

StringCipher::StringCipher(std::string_view keyText, std::string_view ivText)
    : cipher_(Rijndael256::Create(keyText)), iv_(ivText) {
    if (iv_.size() != Rijndael256::kBlockBytes) {
        log::Error("crypto: text cipher IV must be 32 bytes, got " +
                   std::to_string(iv_.size()));
    }
}

StringCipher::~StringCipher() {
    // OPENSSL_cleanse is used because a plain memset just before the string is freed may be
    // optimised away.
    if (!iv_.empty()) OPENSSL_cleanse(iv_.data(), iv_.size());
}

std::optional<std::string> StringCipher::Encrypt(std::string_view text) const {
    if (!valid()) {
        log::Error("A Cryptographic error occurred: text cipher has no valid key and IV");
        return std::nullopt;
    }
    auto sealed = Rijndael256CbcEncrypt(*cipher_, iv_, text);
    if (!sealed) return std::nullopt;
    return Base64Encode(*sealed);
}

std::optional<std::string> StringCipher::Decrypt(std::string_view base64) const {
    if (!valid()) {
        log::Error("crypto: text cipher has no valid key and IV");
        return std::nullopt;
    }
    const auto sealed = Base64Decode(base64);
    if (!sealed) {
        log::Warning("crypto: message to decipher is not valid Base64");
        return std::nullopt;
    }
    auto text = Rijndael256CbcDecrypt(*cipher_, iv_, *sealed);
    if (!text) return std::nullopt;
    // Only the first line counts; "\r\n" is covered by cutting at its "\r".
    const auto lineEnd = text->find_first_of("\r\n");
    // The cut has to come before the NULs are removed, though either order keeps the first line.
    // "ab\0c\r\nxyz" followed by fill becomes "ab\0c" here and "abc" after the erase.
    if (lineEnd != std::string::npos) text->resize(lineEnd);
    text->erase(std::remove(text->begin(), text->end(), '\0'), text->end());
    return text;
}

}  // namespace qx
