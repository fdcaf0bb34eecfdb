/*
 * Turns bytes into Base64 text and back, three bytes to four characters by way of a 24-bit
 * integer. Both directions rest on one alphabet, from which the decoder's table is built at
 * compile time, so they cannot drift apart. Decoding strips whitespace first, then checks length
 * and padding, and gives no partial result on malformed text.
 */
#include "engine/crypto/base64.h"

#include <array>
#include <cstdint>

namespace qx {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

// Maps a character to its 6-bit value, such as 'a' to 26, and everything else, "=" included, to
// kInvalid. The bound of 64 leaves out the string's closing null.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounded up to whole groups: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the casts to unsigned char, a byte from 0x80 up could be sign-extended over its
        // neighbours' bits.
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(kAlphabet[v >> 6 & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    // "M" becomes "TQ==": 0x4D gives the values 19 and 16. The unused low bits are zero, as the
    // decoder demands.
    if (rest > 0) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(rest == 2 ? kAlphabet[v >> 6 & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSkippedSpace(c)) clean.push_back(c);
    }
    // Empty text passes and decodes to an empty string.
    if (clean.size() % 4 != 0) return std::nullopt;

    std::size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;

    std::string out;
    out.reserve(clean.size() / 4 * 3);
    // As the cleaned length is a multiple of four, the padding tells what is left in acc after the
    // loop: two characters for "==", three for "=".
    const std::size_t dataChars = clean.size() - padding;
    std::uint32_t acc = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        // The cast keeps a negative char from indexing before the table.
        const std::int8_t v = kReverse[static_cast<unsigned char>(clean[i])];
        if (v == kInvalid) return std::nullopt;  // also catches "=" before the end
        acc = acc << 6 | static_cast<std::uint32_t>(v);
        if (i % 4 == 3) {
            out.push_back(static_cast<char>(acc >> 16 & 0xff));
            out.push_back(static_cast<char>(acc >> 8 & 0xff));
            out.push_back(static_cast<char>(acc & 0xff));
            acc = 0;
        }
    }
    if (padding == 2) {  // two characters carry 12 bits: one byte and 4 bits that must be zero
        // "TQ==" leaves 1232 in acc, whose low 4 bits are zero, and gives 77, "M"; "TR==" leaves
        // 1233 and is refused.
        if (acc & 0x0f) return std::nullopt;
        out.push_back(static_cast<char>(acc >> 4 & 0xff));
    } else if (padding == 1) {  // three characters carry 18 bits: two bytes and 2 zero bits
        if (acc & 0x03) return std::nullopt;
        out.push_back(static_cast<char>(acc >> 10 & 0xff));
        out.push_back(static_cast<char>(acc >> 2 & 0xff));
    }
    return out;
}

}  // namespace qx
