// Our own Rijndael block cipher, including the 256-bit block the server protocol uses (the
// system crypto library only has the 128-bit-block AES), and CBC mode with zero fill on top.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qx {

// Rijndael for any of its block sizes (16, 24 or 32 bytes) and key sizes (16, 24 or 32 bytes).
// The game only needs the 32-byte block; the other sizes keep the code checkable against the
// 16-byte-block AES of the system crypto library. The key schedule is wiped on destruction.
class Rijndael {
public:
    static constexpr std::size_t kMaxBlockBytes = 32;

    // Expands the key. A block or key of an unsupported size logs an error (sizes only, never
    // the key) and gives nullopt.
    static std::optional<Rijndael> Create(std::string_view key, std::size_t blockBytes);

    Rijndael(const Rijndael&) = default;
    Rijndael& operator=(const Rijndael&) = default;
    ~Rijndael();

    std::size_t blockBytes() const { return static_cast<std::size_t>(nb_) * 4; }
    int rounds() const { return rounds_; }

    // Each reads and writes exactly blockBytes() bytes; in and out may be the same buffer.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

private:
    Rijndael() = default;

    int nb_ = 0;      // block length in 32-bit columns
    int rounds_ = 0;  // max(nb, nk) + 6
    // (rounds + 1) round keys of nb columns each; 15 * 32 bytes at most (Nb = 8, 14 rounds).
    std::array<std::uint8_t, 15 * kMaxBlockBytes> roundKeys_{};
};

// The 256-bit-block Rijndael (Nb = 8, always 14 rounds) with a 16, 24 or 32-byte key.
class Rijndael256 {
public:
    static constexpr std::size_t kBlockBytes = 32;
    using ConstBlock = std::span<const std::uint8_t, kBlockBytes>;
    using Block = std::span<std::uint8_t, kBlockBytes>;

    // A key of a wrong length logs an error and gives nullopt.
    static std::optional<Rijndael256> Create(std::string_view key);

    // in and out may be the same block.
    void EncryptBlock(ConstBlock in, Block out) const { core_.EncryptBlock(in.data(), out.data()); }
    void DecryptBlock(ConstBlock in, Block out) const { core_.DecryptBlock(in.data(), out.data()); }

private:
    explicit Rijndael256(Rijndael core) : core_(core) {}
    Rijndael core_;
};

// CBC with a 32-byte IV. The last block is filled up with zero bytes; input that is already a
// whole number of blocks gets no extra block, so empty input gives empty output. Fill bytes are
// not removed on decryption: callers that know their text strip them. A key or IV of a wrong
// length (or cipher text that is not whole blocks) logs an error and gives nullopt.
std::optional<std::string> Rijndael256CbcEncrypt(std::string_view key, std::string_view iv,
                                                 std::string_view plaintext);
std::optional<std::string> Rijndael256CbcDecrypt(std::string_view key, std::string_view iv,
                                                 std::string_view ciphertext);

// The same with a key already expanded, for callers that encipher many messages under one key.
std::optional<std::string> Rijndael256CbcEncrypt(const Rijndael256& cipher, std::string_view iv,
                                                 std::string_view plaintext);
std::optional<std::string> Rijndael256CbcDecrypt(const Rijndael256& cipher, std::string_view iv,
                                                 std::string_view ciphertext);

}  // namespace qx
