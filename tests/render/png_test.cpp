#include "render/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace rf;

namespace {

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, checking every CRC on the way.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> out;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t len = ReadU32(png, at);
        EXPECT_LE(at + 12 + len, png.size());
        std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
        uint32_t crc = ReadU32(png, at + 8 + len);
        EXPECT_EQ(crc, Crc32(png.data() + at + 4, len + 4)) << type;
        out.push_back({type, std::vector<uint8_t>(png.begin() + static_cast<long>(at + 8),
                                                  png.begin() + static_cast<long>(at + 8 + len))});
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    return out;
}

// Undoes the stored deflate blocks of a zlib stream.
std::vector<uint8_t> InflateStored(const std::vector<uint8_t>& z) {
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check bits";
    std::vector<uint8_t> out;
    size_t at = 2;
    bool last = false;
    while (!last) {
        last = z[at] & 1;
        EXPECT_EQ(z[at] >> 1, 0) << "stored block";
        uint16_t len = static_cast<uint16_t>(z[at + 1] | z[at + 2] << 8);
        uint16_t nlen = static_cast<uint16_t>(z[at + 3] | z[at + 4] << 8);
        EXPECT_EQ(static_cast<uint16_t>(~len), nlen);
        out.insert(out.end(), z.begin() + static_cast<long>(at + 5),
                   z.begin() + static_cast<long>(at + 5 + len));
        at += 5 + len;
    }
    EXPECT_EQ(ReadU32(z, at), Adler32(out.data(), out.size()));
    EXPECT_EQ(at + 4, z.size());
    return out;
}

}  // namespace

TEST(Png, ChecksumsMatchKnownValues) {
    const std::string text = "123456789";
    auto* p = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32(p, text.size()), 0xCBF43926u);
    EXPECT_EQ(Adler32(p, text.size()), 0x091E01DEu);
    // Long runs of 0xFF are where a late modulo would overflow.
    std::vector<uint8_t> ff(100000, 0xFF);
    uint32_t a = 1, b = 0;
    for (uint8_t v : ff) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(ff.data(), ff.size()), (b << 16) | a);
}

// Big enough for several stored blocks, with a stride wider than the row.
TEST(Png, EncodesHeaderAndPixelsThatDecodeBack) {
    const int w = 300, h = 90, stride = w * 4 + 8;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[y * stride + x * 4 + c] = static_cast<uint8_t>(x * 7 + y * 3 + c);

    std::vector<uint8_t> png = EncodePng(w, h, 4, pixels.data(), stride);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));

    auto chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    const auto& ihdr = chunks[0].data;
    ASSERT_EQ(ihdr.size(), 13u);
    EXPECT_EQ(ReadU32(ihdr, 0), 300u);
    EXPECT_EQ(ReadU32(ihdr, 4), 90u);
    EXPECT_EQ(ihdr[8], 8);  // bit depth
    EXPECT_EQ(ihdr[9], 6);  // RGBA

    std::vector<uint8_t> raw = InflateStored(chunks[1].data);
    ASSERT_EQ(raw.size(), static_cast<size_t>(h) * (w * 4 + 1));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = raw.data() + static_cast<size_t>(y) * (w * 4 + 1);
        ASSERT_EQ(row[0], 0) << "filter of row " << y;
        ASSERT_TRUE(std::equal(row + 1, row + 1 + w * 4, pixels.begin() + y * stride)) << "row " << y;
    }
}

TEST(Png, RejectsMalformedImagesAndUnwritablePaths) {
    uint8_t px[12] = {};
    EXPECT_TRUE(EncodePng(0, 1, 3, px).empty());
    EXPECT_TRUE(EncodePng(1, 1, 2, px).empty());
    EXPECT_TRUE(EncodePng(1, 1, 3, nullptr).empty());
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 2, 3, px, 0, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

// An independent reader, where one is installed: Python's zlib and struct.
TEST(Png, PythonReadsTheFile) {
    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    auto dir = std::filesystem::temp_directory_path() / "rf_png_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "rgb.png").string();
    const uint8_t px[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    ASSERT_TRUE(WritePng(path, 2, 2, 3, px));
    std::string script = (dir / "read.py").string();
    std::ofstream(script) << "import struct, sys, zlib\n"
                             "d = open(sys.argv[1], 'rb').read()\n"
                             "assert d[:8] == b'\\x89PNG\\r\\n\\x1a\\n'\n"
                             "i, idat, ihdr = 8, b'', None\n"
                             "while i < len(d):\n"
                             "    n, = struct.unpack('>I', d[i:i+4]); t = d[i+4:i+8]; c = d[i+8:i+8+n]\n"
                             "    assert struct.unpack('>I', d[i+8+n:i+12+n])[0] == zlib.crc32(t + c)\n"
                             "    if t == b'IHDR': ihdr = struct.unpack('>IIBBBBB', c)\n"
                             "    if t == b'IDAT': idat += c\n"
                             "    i += 12 + n\n"
                             "assert ihdr == (2, 2, 8, 2, 0, 0, 0), ihdr\n"
                             "raw = zlib.decompress(idat)\n"
                             "assert raw == bytes([0,255,0,0,0,255,0, 0,0,0,255,10,20,30]), raw\n";
    EXPECT_EQ(std::system(("python3 " + script + " " + path).c_str()), 0);
}
