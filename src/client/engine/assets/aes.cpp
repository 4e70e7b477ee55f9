/*
 * Builds AES key schedules and converts blocks and buffers with tables worked out at compile time.
 * aesSetKey expands a key into one or both halves of a schedule, and the block functions then read
 * the half for their direction. Both directions run through convertBlock, which picks its tables,
 * key order and row shifts from the mode. The buffer functions call it for each whole block and
 * XOR what is left with a mask.
 */
#include "client/engine/assets/aes.h"

#include <bit>
#include <cstring>

namespace vantorel {
namespace {

// Keys and blocks are copied into words with memcpy, and row 0 is taken from a word's top byte. On
// a big-endian machine the same copy would put other bytes there.
static_assert(std::endian::native == std::endian::little);

using Box = std::array<uint8_t, 256>;
using State = std::array<uint32_t, 4>;

/// The product in GF(2^8) modulo 0x11B.
constexpr uint8_t multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1)
            product ^= a;
        // Doubling can push a bit out of the byte, which is then reduced: 0x80 becomes 0x1b.
        a = uint8_t(a << 1 ^ (a & 0x80 ? 0x1b : 0));
    }
    return product;
}

// Walks the nonzero bytes as powers of 3 while `inverse` walks the powers of 3's inverse, so the
// two multiply to 1 at each step and no search is needed. For value 1 the five rotations XOR to
// 0x1f, and 0x63 ^ 0x1f gives 0x7c.
constexpr Box makeSBox() {
    constexpr uint8_t generator = 3, inverseGenerator = 0xf6, affineConstant = 0x63;
    // This sets entry 0 alone: zero has no inverse, and the loop never reaches it.
    Box box{affineConstant};
    uint8_t value = 1, inverse = 1;
    do {
        box[value] = affineConstant;
        for (int bits = 0; bits <= 4; ++bits)
            box[value] ^= std::rotl(inverse, bits);
        value = multiply(value, generator);
        inverse = multiply(inverse, inverseGenerator);
    } while (value != 1);
    return box;
}

constexpr Box inverted(const Box& box) {
    Box inverse{};
    for (int i = 0; i < 256; ++i)
        inverse[box[i]] = uint8_t(i);
    return inverse;
}

/// One direction's substitution, alone and merged with its column mix for each of the four rows.
struct RoundTables {
    Box box;
    std::array<std::array<uint32_t, 256>, 4> mixed{};

    constexpr RoundTables(const Box& substitution, std::array<uint8_t, 4> mix) : box(substitution) {
        for (int i = 0; i < 256; ++i) {
            // The first factor ends up in the top byte. Forward entry 0 substitutes to 0x63, so
            // its column is 0xc66363a5, and row 1 holds that rotated to 0xa5c66363.
            uint32_t column = 0;
            for (uint8_t factor : mix)
                column = column << 8 | multiply(box[i], factor);
            for (int row = 0; row < 4; ++row)
                mixed[row][i] = std::rotr(column, 8 * row);
        }
    }

    /// A column made of row 0 of `a`, row 1 of `b`, row 2 of `c` and row 3 of `d`.
    constexpr uint32_t substitute(uint32_t a, uint32_t b, uint32_t c, uint32_t d) const {
        return uint32_t(box[a >> 24]) << 24 | box[uint8_t(b >> 16)] << 16 | box[uint8_t(c >> 8)] << 8 |
               box[uint8_t(d)];
    }
    constexpr uint32_t substituteAndMix(uint32_t a, uint32_t b, uint32_t c, uint32_t d) const {
        return mixed[0][a >> 24] ^ mixed[1][uint8_t(b >> 16)] ^ mixed[2][uint8_t(c >> 8)] ^
               mixed[3][uint8_t(d)];
    }
};

constexpr RoundTables forward{makeSBox(), {2, 1, 1, 3}};
constexpr RoundTables backward{inverted(forward.box), {14, 9, 13, 11}};

uint32_t subWord(uint32_t word) {
    return forward.substitute(word, word, word, word);
}

uint32_t invMixColumn(uint32_t word) {
    // The backward tables undo a substitution before they mix. Substituting first cancels that and
    // leaves the column mix alone.
    const uint32_t undone = subWord(word);
    return backward.substituteAndMix(undone, undone, undone, undone);
}

std::array<uint32_t, 64> expandKey(const uint8_t* key, uint32_t keyWords, uint32_t rounds) {
    // The longest key needs 4 * 15 = 60 words; the rest stay zero.
    std::array<uint32_t, 64> words{};
    std::memcpy(words.data(), key, 4 * keyWords);
    uint8_t roundConstant = 1;
    for (uint32_t i = keyWords; i < 4 * (rounds + 1); ++i) {
        uint32_t word = words[i - 1];
        if (i % keyWords == 0) {
            word = subWord(std::rotl(word, 8)) ^ uint32_t(roundConstant) << 24;
            // Doubled in the field, not as an integer: 0x80 is followed by 0x1b and 0x36, which a
            // 16-byte key reaches.
            roundConstant = multiply(roundConstant, 2);
        } else if (keyWords == 8 && i % keyWords == 4) {
            word = subWord(word);
        }
        words[i] = words[i - keyWords] ^ word;
    }
    return words;
}

template <AesMode Mode>
bool convertBlock(const uint8_t* input, uint8_t* output, const AesKeySchedule& schedule) {
    if (!(schedule.flags & Mode))
        return false;
    constexpr bool encrypting = Mode == AesEncrypt;
    constexpr const RoundTables& tables = encrypting ? forward : backward;
    const size_t rounds = schedule.rounds;
    const auto key = [&](size_t round, size_t column) {
        // Decryption takes the round keys from last to first: with 10 rounds, its round 0 uses
        // words 40 to 43.
        return encrypting ? schedule.encryptKeys[4 * round + column]
                          : schedule.decryptKeys[4 * (rounds - round) + column];
    };
    // ShiftRows takes each row from a column further right; its inverse from one further left.
    const auto applyRound = [&](const State& in, size_t round, auto column) -> State {
        constexpr int one = encrypting ? 1 : 3, three = 4 - one;
        return {column(in[0], in[one], in[2], in[three]) ^ key(round, 0),
                column(in[1], in[(1 + one) % 4], in[3], in[(1 + three) % 4]) ^ key(round, 1),
                column(in[2], in[(2 + one) % 4], in[0], in[(2 + three) % 4]) ^ key(round, 2),
                column(in[3], in[(3 + one) % 4], in[1], in[(3 + three) % 4]) ^ key(round, 3)};
    };

    State state;
    std::memcpy(state.data(), input, aesBlockSize);
    state = applyRound(state, 0, [](uint32_t own, auto...) { return own; });
    for (size_t round = 1; round < rounds; ++round)
        state = applyRound(state, round, [](auto... rows) { return tables.substituteAndMix(rows...); });
    state = applyRound(state, rounds, [](auto... rows) { return tables.substitute(rows...); });
    // Written only after the last round, so input and output may be the same block, as in
    // convertBuffer.
    std::memcpy(output, state.data(), aesBlockSize);
    return true;
}

template <AesMode Mode>
void convertBuffer(const AesKeySchedule& schedule, std::span<uint8_t> bytes, const AesBlock& mask) {
    for (; bytes.size() >= aesBlockSize; bytes = bytes.subspan(aesBlockSize))
        convertBlock<Mode>(bytes.data(), bytes.data(), schedule);
    // Of 20 bytes, the last 4 are XORed with mask[0] to mask[3]. XOR undoes itself, so both
    // directions treat the tail alike.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= mask[i];
}

}  // namespace

bool aesSetKey(const uint8_t* key, uint32_t keyLength, uint32_t mode, AesKeySchedule& schedule) {
    constexpr uint32_t bothHalves = AesEncrypt | AesDecrypt;
    if (!(mode & bothHalves))
        return false;
    // Cleared before the length check, so after a refused key the block functions reject the
    // schedule instead of using the previous key.
    schedule.flags &= ~bothHalves;
    if (keyLength != 16 && keyLength != 24 && keyLength != 32)
        return false;

    schedule.flags |= mode & bothHalves;
    schedule.keyWords = keyLength / 4;
    // Key words of 4, 6 and 8 give 10, 12 and 14 rounds.
    schedule.rounds = schedule.keyWords + 6;
    const auto words = expandKey(key, schedule.keyWords, schedule.rounds);
    if (mode & AesEncrypt)
        std::memcpy(schedule.encryptKeys, words.data(), sizeof words);
    if (mode & AesDecrypt) {
        std::memcpy(schedule.decryptKeys, words.data(), sizeof words);
        aesInverseKeys(schedule);
    }
    return true;
}

void aesInverseKeys(AesKeySchedule& schedule) {
    // The first and last four words stay plain, because no column mix goes with them. A second
    // call would mix the others again.
    for (uint32_t i = 4; i < 4 * schedule.rounds; ++i)
        schedule.decryptKeys[i] = invMixColumn(schedule.decryptKeys[i]);
}

bool aesEncryptBlock(const uint8_t* input, uint8_t* output, const AesKeySchedule& schedule) {
    return convertBlock<AesEncrypt>(input, output, schedule);
}

bool aesDecryptBlock(const uint8_t* input, uint8_t* output, const AesKeySchedule& schedule) {
    return convertBlock<AesDecrypt>(input, output, schedule);
}

void aesEncryptBuffer(const AesKeySchedule& schedule, std::span<uint8_t> bytes, const AesBlock& mask) {
    convertBuffer<AesEncrypt>(schedule, bytes, mask);
}

void aesDecryptBuffer(const AesKeySchedule& schedule, std::span<uint8_t> bytes, const AesBlock& mask) {
    convertBuffer<AesDecrypt>(schedule, bytes, mask);
}

}  // namespace vantorel
