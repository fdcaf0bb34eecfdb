// MD5 digests as lowercase hex text, for the server protocol's checksums (not for secrecy).
#pragma once

#include <string>
#include <string_view>

namespace qx {

// 32 lowercase hex digits of the MD5 of the given bytes. Returns an empty string (and logs an
// error) only if the digest itself cannot be computed, e.g. a crypto library without MD5.
std::string Md5Hex(std::string_view bytes);

}  // namespace qx
