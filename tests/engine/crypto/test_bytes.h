// Small helpers shared by the crypto tests: reproducible random bytes and hex conversion.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace qx::testing {

// mt19937's output sequence is fixed by the standard, so these bytes are the same everywhere.
inline std::string RandomBytes(std::mt19937& rng, std::size_t n) {
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// Random text drawn from a given alphabet, e.g. letters for a key text or digits for an IV text.
inline std::string RandomText(std::mt19937& rng, std::size_t n, std::string_view alphabet) {
    std::string out(n, ' ');
    for (auto& c : out) c = alphabet[rng() % alphabet.size()];
    return out;
}

inline std::string Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

inline std::string FromHex(std::string_view hex) {
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return out;
}

}  // namespace qx::testing
