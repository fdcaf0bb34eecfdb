// Text-level cipher for server messages: UTF-8 text in, Base64 of Rijndael-256-CBC out, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/rijndael.h"

namespace qx {

// Key and IV are the UTF-8 bytes of two texts (a 16, 24 or 32-byte key; a 32-byte IV). A pair
// of a wrong length is logged when the cipher is made; every later call then logs and gives
// nullopt. Neither the key nor the IV is ever written to the log.
class StringCipher {
public:
    StringCipher(std::string_view keyText, std::string_view ivText);
    StringCipher(const StringCipher&) = default;
    StringCipher& operator=(const StringCipher&) = default;
    ~StringCipher();

    bool valid() const { return cipher_.has_value() && iv_.size() == Rijndael256::kBlockBytes; }

    // Base64 of the zero-filled CBC cipher text; an empty text gives an empty string.
    std::optional<std::string> Encrypt(std::string_view text) const;

    // Base64-decodes (malformed text gives nullopt), deciphers, keeps the text up to its first
    // line break ("\n", "\r" or "\r\n") and removes every NUL, which drops the zero fill along
    // with any NUL the sender put in. The bytes are returned as they are, without checking that
    // they form valid UTF-8.
    std::optional<std::string> Decrypt(std::string_view base64) const;

private:
    std::optional<Rijndael256> cipher_;
    std::string iv_;
};

}  // namespace qx
