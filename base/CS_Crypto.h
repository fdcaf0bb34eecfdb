// The string cipher: text in, Base64 of Rijndael (256-bit block, CBC, zero-filled last block)
// out, and back. Each instance holds a key text and an IV text; an instance whose two texts
// are both empty uses the default pair. Every pair is a setting shared with the server.
#pragma once

#include <optional>
#include <string>

class CS_Crypto {
public:
    CS_Crypto() = default;
    CS_Crypto(std::string KEY, std::string IV) : KEY_(std::move(KEY)), IV_(std::move(IV)) {}

    // Enciphers with the instance's pair (or the default pair); on a fault logs it and gives
    // an empty text.
    std::string encrypt(const std::string& MESSAGE) const;
    std::string encrypt(const std::string* MESSAGE, const std::string& IMSI_KEY, const std::string& IMSI_IV) const;
    static std::string EncryptString(const std::string& message, const std::string& KeyString,
                                     const std::string& IVString);

    // Deciphers: an empty text gives an empty text; malformed Base64, a cipher text that is no
    // whole number of blocks or a pair of the wrong length gives nothing, for the caller to
    // report. Only the first line is kept and every NUL is removed.
    std::optional<std::string> decrypt(const std::string& MESSAGE) const;
    std::optional<std::string> decrypt(const std::string& MESSAGE, const std::string& IMSI_KEY,
                                       const std::string& IMSI_IV) const;

    // The pairs, read from the settings ("cipher.<name>.key" and "cipher.<name>.iv").
    static std::string SettingKey(const std::string& name);
    static std::string SettingIV(const std::string& name);

private:
    bool usesDefault() const { return KEY_.empty() && IV_.empty(); }
    std::string KEY_;
    std::string IV_;
};

// A twin of CS_Crypto under a second name, with the same behaviour.
class HX_Crypto : public CS_Crypto {
public:
    HX_Crypto() = default;
    HX_Crypto(std::string KEY, std::string IV) : CS_Crypto(std::move(KEY), std::move(IV)) {}
};
