// A compressing zlib stream for the PNG writer: LZ77 matches found through hash chains, coded
// with deflate's fixed Huffman table in one block. Screenshots are mostly flat colour, so this
// shrinks them about twentyfold without a compression library.
#include <array>

#include "render/png.h"

namespace rf {

namespace {

// Packs short bit fields into bytes appended to the caller's vector. Fewer than eight bits wait in
// m_acc between calls, so Flush must run before whole bytes are appended directly.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    // Bits go out least significant first, as deflate packs them.
    void Bits(uint32_t value, int count) {
        m_acc |= static_cast<uint64_t>(value) << m_n;
        m_n += count;
        while (m_n >= 8) {
            m_out.push_back(static_cast<uint8_t>(m_acc));
            m_acc >>= 8;
            m_n -= 8;
        }
    }
    // Huffman codes are defined most significant bit first.
    void Code(uint32_t code, int length) {
        // Bits sends the low bit first, so the code is mirrored: 0x30 in 8 bits, 00110000, goes in
        // as 00001100.
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(reversed, length);
    }
    void Flush() {
        if (m_n > 0) m_out.push_back(static_cast<uint8_t>(m_acc));
        m_acc = 0;
        m_n = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint64_t m_acc = 0;
    int m_n = 0;
};

// Writes one symbol of the fixed literal/length table: 0 to 255 are bytes, 256 ends the block,
// higher ones are lengths. Byte 65 becomes 0x30 + 65 = 0x71 in 8 bits.
void Literal(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.Code(symbol - 256, 7);
    else
        w.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs length 3 to 258 and distance 1 to 32768. Length 20 at distance 100 gives symbol 269 with 1
// in 2 extra bits, then distance code 13 with 3 in 5 extra bits.
void Match(BitWriter& w, int length, int distance) {
    // Searching from the top gives length 258 its own code, 285, instead of 284 with extra bits.
    int l = 28;
    while (kLengthBase[static_cast<size_t>(l)] > length) --l;
    Literal(w, 257 + l);
    w.Bits(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(l)]),
           kLengthExtra[static_cast<size_t>(l)]);
    int d = 29;
    while (kDistBase[static_cast<size_t>(d)] > distance) --d;
    w.Code(static_cast<uint32_t>(d), 5);
    w.Bits(static_cast<uint32_t>(distance - kDistBase[static_cast<size_t>(d)]),
           kDistExtra[static_cast<size_t>(d)]);
}

}  // namespace

// Greedy: each position takes the longest match found, or else goes out as a literal. Empty input
// still yields a header, an empty block and the checksum.
std::vector<uint8_t> DeflateZlib(const uint8_t* data, size_t size) {
    constexpr size_t kWindow = 32768, kMinMatch = 3, kMaxMatch = 258;
    constexpr int kHashBits = 15, kMaxChain = 48;
    std::vector<uint8_t> out = {0x78, 0x01};
    BitWriter w(out);
    w.Bits(1, 1);  // the last block
    w.Bits(1, 2);  // fixed Huffman codes

    // head holds the newest position for each hash and prev the one before it with the same hash;
    // -1 ends a chain.
    std::vector<int32_t> head(size_t{1} << kHashBits, -1), prev(size);
    auto hash = [&](size_t i) {
        uint32_t v = uint32_t{data[i]} | (uint32_t{data[i + 1]} << 8) | (uint32_t{data[i + 2]} << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t i) {
        // The last two positions have no three bytes to hash.
        if (i + kMinMatch > size) return;
        uint32_t h = hash(i);
        prev[i] = head[h];
        head[h] = static_cast<int32_t>(i);
    };

    size_t i = 0;
    while (i < size) {
        size_t bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= size) {
            const size_t limit = std::min(kMaxMatch, size - i);
            int chain = kMaxChain;
            // Runs from newest to oldest, so among equal lengths the nearest wins. Different byte
            // triples can share a hash, hence the byte comparison below. The chain limit bounds
            // the time spent on repetitive data.
            for (int32_t c = head[hash(i)]; c >= 0 && chain-- > 0; c = prev[static_cast<size_t>(c)]) {
                size_t candidate = static_cast<size_t>(c);
                if (i - candidate > kWindow) break;
                // The match may run past i into the bytes it produces: 300 equal bytes become one
                // literal, then lengths 258 and 41 at distance 1.
                size_t n = 0;
                while (n < limit && data[candidate + n] == data[i + n]) ++n;
                if (n > bestLength) {
                    bestLength = n;
                    bestDistance = i - candidate;
                    if (n == limit) break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            Match(w, static_cast<int>(bestLength), static_cast<int>(bestDistance));
            // Positions inside the match are entered too, so later matches can start there.
            for (size_t k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            Literal(w, data[i]);
            insert(i);
            ++i;
        }
    }
    Literal(w, 256);  // end of block
    w.Flush();
    uint32_t adler = Adler32(data, size);
    // The checksum follows on a byte boundary, highest byte first, as zlib requires.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
    return out;
}

}  // namespace rf
