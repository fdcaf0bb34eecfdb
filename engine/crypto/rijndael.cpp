/*
 * Implements the Rijndael block cipher and, on top of it, CBC chaining over 32-byte blocks. The
 * substitution boxes are computed at compile time; Rijndael::Create expands a key into round keys,
 * which EncryptBlock applies first to last and DecryptBlock last to first. CbcRun does the work of
 * the four public CBC functions. AES is Rijndael with 16-byte blocks only, so a library's AES
 * cannot stand in for the 32-byte form; OpenSSL serves here just to wipe buffers.
 */
#include "engine/crypto/rijndael.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"

namespace qx {
namespace {

// --- GF(2^8) arithmetic modulo x^8 + x^4 + x^3 + x + 1 ---------------------------------------

constexpr std::uint8_t XTime(std::uint8_t a) {
    // Doubles a field element: when the top bit is shifted out, 0x1b, the low byte of the modulus,
    // is folded back in. 0x57 gives 0xae and 0x80 gives 0x1b.
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// Shift and add, where adding is XOR: for each set bit of b the matching doubling of a goes into
// the product. Mul(0x57, 3) is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1) product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// a^254 is the multiplicative inverse (the group of non-zero elements has order 255); 0 maps to 0.
constexpr std::uint8_t Inverse(std::uint8_t a) {
    std::uint8_t result = 1;
    std::uint8_t base = a;
    // Square and multiply: 254 is 11111110 in binary, so the powers a^2, a^4 up to a^128 are
    // multiplied together and a itself is left out.
    for (int e = 254; e != 0; e >>= 1) {
        if (e & 1) result = Mul(result, base);
        base = Mul(base, base);
    }
    return a == 0 ? 0 : result;
}

constexpr std::uint8_t RotL8(std::uint8_t v, int s) {
    return static_cast<std::uint8_t>((v << s) | (v >> (8 - s)));
}

// The two tables undo each other: inverse[forward[x]] is x for every byte. One loop fills both,
// since the substitution is one to one.
struct SBoxes {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};
};

// The substitution box is the field inverse followed by the cipher's affine map; built at
// compile time so there is no table to trust and no start-up order to worry about.
constexpr SBoxes MakeSBoxes() {
    SBoxes boxes;
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inv = Inverse(static_cast<std::uint8_t>(x));
        const std::uint8_t s = static_cast<std::uint8_t>(inv ^ RotL8(inv, 1) ^ RotL8(inv, 2) ^
                                                         RotL8(inv, 3) ^ RotL8(inv, 4) ^ 0x63);
        boxes.forward[x] = s;
        boxes.inverse[s] = static_cast<std::uint8_t>(x);
    }
    return boxes;
}

constexpr SBoxes kBoxes = MakeSBoxes();
static_assert(kBoxes.forward[0x00] == 0x63 && kBoxes.inverse[0x63] == 0x00,
              "the affine map sends 0 to 0x63");

// Row r of the state moves left by this many columns; it depends on the block length.
constexpr int ShiftOffset(int nb, int row) {
    if (row == 0) return 0;
    if (nb == 8) return row == 1 ? 1 : row + 1;  // 1, 3, 4
    return row;                                  // 1, 2, 3 for Nb = 4 and 6
}

// The state is kept column by column, exactly as the bytes arrive: byte 4*c + r is row r,
// column c. Round keys use the same layout, so adding one is a plain byte-wise XOR.
using State = std::array<std::uint8_t, Rijndael::kMaxBlockBytes>;

// XOR undoes itself, so encryption and decryption share this step.
void AddRoundKey(State& s, const std::uint8_t* roundKey, int nb) {
    for (int i = 0; i < 4 * nb; ++i) s[i] ^= roundKey[i];
}

void SubBytes(State& s, int nb, const std::array<std::uint8_t, 256>& box) {
    for (int i = 0; i < 4 * nb; ++i) s[i] = box[s[i]];
}

// Row 0 stays put. Each row is copied first, because the move would overwrite columns still to be
// read. For nb = 4 and row 1, column 0 takes column 1 when encrypting and column 3 when
// decrypting; adding nb keeps the remainder from going negative.
void ShiftRows(State& s, int nb, bool inverse) {
    for (int r = 1; r < 4; ++r) {
        const int offset = ShiftOffset(nb, r);
        std::uint8_t row[8];
        for (int c = 0; c < nb; ++c) row[c] = s[4 * c + r];
        for (int c = 0; c < nb; ++c) {
            const int from = inverse ? (c - offset + nb) % nb : (c + offset) % nb;
            s[4 * c + r] = row[from];
        }
    }
}

// Multiplies each column by a fixed matrix whose rows are rotations of 2, 3, 1, 1. The four bytes
// are copied first, as each result needs all the old values. A column of four equal bytes comes
// out unchanged, since 2 ^ 3 ^ 1 ^ 1 is 1.
void MixColumns(State& s, int nb) {
    for (int c = 0; c < nb; ++c) {
        std::uint8_t* col = &s[4 * c];
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<std::uint8_t>(Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3);
        col[1] = static_cast<std::uint8_t>(a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3);
        col[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3));
        col[3] = static_cast<std::uint8_t>(Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2));
    }
}

// The factors 14, 11, 13 and 9 form the inverse of the matrix in MixColumns, so the two must be
// changed together or decryption fails.
void InvMixColumns(State& s, int nb) {
    for (int c = 0; c < nb; ++c) {
        std::uint8_t* col = &s[4 * c];
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<std::uint8_t>(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
        col[1] = static_cast<std::uint8_t>(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
        col[2] = static_cast<std::uint8_t>(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
        col[3] = static_cast<std::uint8_t>(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
    }
}

bool IsRijndaelSize(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

// Encryption XORs each block with the cipher text before it, or the IV for the first, and then
// enciphers; decryption deciphers and then XORs. The fill is not marked in the output: 40 bytes
// encrypt to 64 and decrypt to 64, ending in 24 zeros, so the caller must know the true length.
// Empty input gives an empty string.
std::optional<std::string> CbcRun(const Rijndael256& cipher, std::string_view iv,
                                  std::string_view input, bool encrypt) {
    constexpr std::size_t kBlock = Rijndael256::kBlockBytes;
    if (iv.size() != kBlock) {
        log::Error("crypto: CBC IV must be 32 bytes, got " + std::to_string(iv.size()));
        return std::nullopt;
    }
    if (!encrypt && input.size() % kBlock != 0) {
        log::Error("crypto: cipher text of " + std::to_string(input.size()) +
                   " bytes is not a whole number of 32-byte blocks");
        return std::nullopt;
    }
    const std::size_t blocks = (input.size() + kBlock - 1) / kBlock;
    std::string out(blocks * kBlock, '\0');
    std::array<std::uint8_t, kBlock> chain;
    std::memcpy(chain.data(), iv.data(), kBlock);
    std::array<std::uint8_t, kBlock> block;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t take = std::min(kBlock, input.size() - b * kBlock);
        block.fill(0);  // zero fill of the last, short block
        std::memcpy(block.data(), input.data() + b * kBlock, take);
        auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + b * kBlock);
        if (encrypt) {
            for (std::size_t i = 0; i < kBlock; ++i) block[i] ^= chain[i];
            cipher.EncryptBlock(block, Rijndael256::Block(dst, kBlock));
            std::memcpy(chain.data(), dst, kBlock);
        } else {
            cipher.DecryptBlock(block, Rijndael256::Block(dst, kBlock));
            for (std::size_t i = 0; i < kBlock; ++i) dst[i] ^= chain[i];
            // DecryptBlock wrote to dst, so block still holds this step's cipher text, which the
            // next block is chained to.
            chain = block;
        }
    }
    // A plain memset of arrays about to go out of scope may be optimised away; OPENSSL_cleanse is
    // not.
    OPENSSL_cleanse(chain.data(), chain.size());
    OPENSSL_cleanse(block.data(), block.size());
    return out;
}

}  // namespace

// Key and block sizes are chosen independently, so each of the three key sizes works with each of
// the three block sizes. A wrong size is logged and gives nullopt.
std::optional<Rijndael> Rijndael::Create(std::string_view key, std::size_t blockBytes) {
    if (!IsRijndaelSize(blockBytes)) {
        log::Error("crypto: Rijndael block must be 16, 24 or 32 bytes, got " +
                   std::to_string(blockBytes));
        return std::nullopt;
    }
    if (!IsRijndaelSize(key.size())) {
        log::Error("crypto: Rijndael key must be 16, 24 or 32 bytes, got " +
                   std::to_string(key.size()));
        return std::nullopt;
    }
    Rijndael r;
    const int nk = static_cast<int>(key.size() / 4);
    r.nb_ = static_cast<int>(blockBytes / 4);
    // The larger of the two sizes sets the rounds: 10 for a 16-byte block and key, and 14 for a
    // 32-byte block with any key.
    r.rounds_ = std::max(r.nb_, nk) + 6;

    // Word i of the schedule lives at bytes 4*i .. 4*i+3; round k uses words k*nb .. k*nb+nb-1.
    const int words = r.nb_ * (r.rounds_ + 1);
    // The largest schedule, for a 32-byte block, is 8 * 15 = 120 words or 480 bytes, and
    // roundKeys_ must have room for it.
    std::uint8_t* w = r.roundKeys_.data();
    std::memcpy(w, key.data(), key.size());
    std::uint8_t rcon = 1;
    // The first nk words are the key itself. Each later word is the word nk places back XORed with
    // the one just before it, which is first altered at the places below.
    for (int i = nk; i < words; ++i) {
        std::uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2],
                             w[4 * (i - 1) + 3]};
        if (i % nk == 0) {
            // Saved because t[0] is overwritten before its old value is needed for t[3]; together
            // the four lines rotate the word by one byte and substitute it.
            const std::uint8_t first = t[0];
            t[0] = static_cast<std::uint8_t>(kBoxes.forward[t[1]] ^ rcon);
            t[1] = kBoxes.forward[t[2]];
            t[2] = kBoxes.forward[t[3]];
            t[3] = kBoxes.forward[first];
            // The constant doubles in the field: 1, 2, 4 and so on to 0x80, then 0x1b. A plain
            // shift would reach zero there, and a 16-byte key with a 32-byte block goes well past
            // that point.
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Reached for 32-byte keys only: the word halfway between two constants is substituted
            // as well, without the rotation or the constant.
            for (auto& b : t) b = kBoxes.forward[b];
        }
        for (int j = 0; j < 4; ++j) w[4 * i + j] = w[4 * (i - nk) + j] ^ t[j];
    }
    return r;
}

// The round keys reveal the key, as they begin with it, so each object wipes its own copy when it
// goes.
Rijndael::~Rijndael() { OPENSSL_cleanse(roundKeys_.data(), roundKeys_.size()); }

// Round key 0 goes in before the first round, and the last round leaves out MixColumns. The work
// is done on a local state, so in and out may be the same buffer.
void Rijndael::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const int bytes = 4 * nb_;
    State s{};
    std::memcpy(s.data(), in, bytes);
    AddRoundKey(s, roundKeys_.data(), nb_);
    for (int round = 1; round < rounds_; ++round) {
        SubBytes(s, nb_, kBoxes.forward);
        ShiftRows(s, nb_, false);
        MixColumns(s, nb_);
        AddRoundKey(s, roundKeys_.data() + round * bytes, nb_);
    }
    SubBytes(s, nb_, kBoxes.forward);
    ShiftRows(s, nb_, false);
    AddRoundKey(s, roundKeys_.data() + rounds_ * bytes, nb_);
    std::memcpy(out, s.data(), bytes);
    OPENSSL_cleanse(s.data(), s.size());
}

// Undoes EncryptBlock from its last step back. InvMixColumns must follow AddRoundKey, because
// encryption mixes before it adds the key. ShiftRows and SubBytes could trade places, as one only
// moves bytes and the other changes each on its own.
void Rijndael::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const int bytes = 4 * nb_;
    State s{};
    std::memcpy(s.data(), in, bytes);
    AddRoundKey(s, roundKeys_.data() + rounds_ * bytes, nb_);
    for (int round = rounds_ - 1; round >= 1; --round) {
        ShiftRows(s, nb_, true);
        SubBytes(s, nb_, kBoxes.inverse);
        AddRoundKey(s, roundKeys_.data() + round * bytes, nb_);
        InvMixColumns(s, nb_);
    }
    ShiftRows(s, nb_, true);
    SubBytes(s, nb_, kBoxes.inverse);
    AddRoundKey(s, roundKeys_.data(), nb_);
    std::memcpy(out, s.data(), bytes);
    OPENSSL_cleanse(s.data(), s.size());
}

std::optional<Rijndael256> Rijndael256::Create(std::string_view key) {
    auto core = Rijndael::Create(key, kBlockBytes);
    if (!core) return std::nullopt;
    // The schedule in core is wiped by its destructor on return.
    return Rijndael256(*core);
}

// The cipher is const and the chain starts from iv in each call, so one expanded key can serve
// many messages.
std::optional<std::string> Rijndael256CbcEncrypt(const Rijndael256& cipher, std::string_view iv,
                                                 std::string_view plaintext) {
    return CbcRun(cipher, iv, plaintext, true);
}

std::optional<std::string> Rijndael256CbcDecrypt(const Rijndael256& cipher, std::string_view iv,
                                                 std::string_view ciphertext) {
    return CbcRun(cipher, iv, ciphertext, false);
}

// Expands the key anew in each call; for many messages under one key, the forms that take a
// Rijndael256 save that work. A key of a wrong size gives nullopt.
std::optional<std::string> Rijndael256CbcEncrypt(std::string_view key, std::string_view iv,
                                                 std::string_view plaintext) {
    const auto cipher = Rijndael256::Create(key);
    if (!cipher) return std::nullopt;
    return CbcRun(*cipher, iv, plaintext, true);
}

std::optional<std::string> Rijndael256CbcDecrypt(std::string_view key, std::string_view iv,
                                                 std::string_view ciphertext) {
    const auto cipher = Rijndael256::Create(key);
    if (!cipher) return std::nullopt;
    return CbcRun(*cipher, iv, ciphertext, false);
}

}  // namespace qx
