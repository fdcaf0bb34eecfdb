/*
 * Enciphers and deciphers text with a StringCipher that is built afresh for every call from a key
 * text and an IV text. The methods without a pair choose one, the instance's own or the settings
 * pair named default, and pass it to the code that takes a pair. Faults come back differently in
 * the two directions: enciphering logs and returns an empty string, while deciphering returns
 * nullopt and leaves the report to the caller.
 */
#include "base/CS_Crypto.h"

#include "engine/crypto/string_cipher.h"
#include "engine/log.h"
#include "engine/settings.h"

std::string CS_Crypto::SettingKey(const std::string& name) {
    return qx::Settings::Current().GetString("cipher." + name + ".key");
}

std::string CS_Crypto::SettingIV(const std::string& name) {
    return qx::Settings::Current().GetString("cipher." + name + ".iv");
}

std::string CS_Crypto::encrypt(const std::string& MESSAGE) const {
    if (usesDefault()) return EncryptString(MESSAGE, SettingKey("default"), SettingIV("default"));
    return EncryptString(MESSAGE, KEY_, IV_);
}

std::string CS_Crypto::encrypt(const std::string* MESSAGE, const std::string& IMSI_KEY,
                               const std::string& IMSI_IV) const {
    // A null pointer is no fault here: the phrase itself is enciphered, and the other side
    // deciphers it to "Message is null".
    return EncryptString(MESSAGE ? *MESSAGE : std::string("Message is null"), IMSI_KEY, IMSI_IV);
}

std::string CS_Crypto::EncryptString(const std::string& message, const std::string& KeyString,
                                     const std::string& IVString) {
    qx::StringCipher cipher(KeyString, IVString);
    if (!cipher.valid()) {
        qx::log::Error("A Cryptographic error occurred: the key or IV has the wrong length");
        return {};
    }
    auto out = cipher.Encrypt(message);
    if (!out) {
        qx::log::Error("An error occurred: the text could not be enciphered");
        return {};
    }
    return *out;
}

std::optional<std::string> CS_Crypto::decrypt(const std::string& MESSAGE) const {
    if (usesDefault()) return decrypt(MESSAGE, SettingKey("default"), SettingIV("default"));
    return decrypt(MESSAGE, KEY_, IV_);
}

std::optional<std::string> CS_Crypto::decrypt(const std::string& MESSAGE, const std::string& IMSI_KEY,
                                              const std::string& IMSI_IV) const {
    // Tested before the cipher is built, so an empty text succeeds even with a pair of the wrong
    // length.
    if (MESSAGE.empty()) return std::string();
    qx::StringCipher cipher(IMSI_KEY, IMSI_IV);
    if (!cipher.valid()) return std::nullopt;
    return cipher.Decrypt(MESSAGE);
}
