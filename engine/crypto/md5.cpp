/*
 * Hashes the bytes in one call to OpenSSL's EVP_Digest and spells the 16-byte result as hex, high
 * half of each byte first, so 0x0a becomes "0a" with its zero kept.
 */
#include "engine/crypto/md5.h"

#include <openssl/evp.h>

#include "engine/log.h"

namespace qx {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 ||
        length != 16) {
        log::Error("crypto: MD5 digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

}  // namespace qx
