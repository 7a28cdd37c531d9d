/*
 * Checks the PNG writer and reader in three ways: pixels written and read back must match, bad
 * input must fail with an error that names the file, and Python must accept the written file's
 * structure. All of them work in one temporary folder that is not emptied afterwards, so file
 * names must not clash between tests.
 */
#include "render/png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace rf;

namespace {

// Creating the folder again is harmless, so callers need no setup order. The name missing.png must
// stay unwritten here, since a later test needs it absent.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() / "rf_png_test";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// Rows wider than the image (a stride) and both channel counts come back as RGBA, exactly.
TEST(Png, WrittenPixelsReadBackExactly) {
    for (int channels : {3, 4}) {
        // The 8 extra bytes per row would shift each following row if the stride were ignored.
        // With three channels, the rows and their filter bytes come to 901 * 90 = 81090 bytes,
        // more than the 65535 that one stored deflate block can hold.
        const int w = 300, h = 90, stride = w * channels + 8;
        std::vector<uint8_t> pixels(static_cast<size_t>(stride) * h);
        // Values wrap at 256 and neighbouring channels differ by one, so swapped channels or
        // shifted pixels show up as mismatches.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c)
                    pixels[y * stride + x * channels + c] = static_cast<uint8_t>(x * 7 + y * 3 + c);
        std::string path = (TempDir() / ("round" + std::to_string(channels) + ".png")).string();
        std::string error;
        ASSERT_TRUE(WritePng(path, w, h, channels, pixels.data(), stride, &error)) << error;

        PngImage image;
        ASSERT_TRUE(ReadPng(path, image, &error)) << error;
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        ASSERT_EQ(image.channels, 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The result is packed RGBA without row padding, hence the different index.
                    // Three-channel input has no alpha, so it must read back as opaque 255.
                    uint8_t want = c < channels ? pixels[y * stride + x * channels + c] : 255;
                    ASSERT_EQ(image.pixels[(y * w + x) * 4 + c], want) << channels << " at " << x << "," << y;
                }
    }
}

TEST(Png, MalformedImagesAndBadFilesFailNamingTheFile) {
    uint8_t px[12] = {};
    const std::string good = (TempDir() / "x.png").string();
    struct Case {
        int w, h, channels;
        const uint8_t* pixels;
        std::string path;
    };
    // Each case breaks one thing: zero width, two channels, null pixels, or a folder that does not
    // exist. The last is otherwise valid, as 2 * 2 * 3 fills the 12-byte buffer exactly.
    for (const Case& c : {Case{0, 1, 3, px, good}, Case{1, 1, 2, px, good}, Case{1, 1, 3, nullptr, good},
                          Case{2, 2, 3, px, "/nonexistent-dir/x.png"}}) {
        std::string error;
        EXPECT_FALSE(WritePng(c.path, c.w, c.h, c.channels, c.pixels, 0, &error)) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }

    const std::string text = (TempDir() / "not.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(text) << "plain text, not a picture";
    for (const std::string& path : {text, (TempDir() / "missing.png").string()}) {
        PngImage image;
        std::string error;
        EXPECT_FALSE(ReadPng(path, image, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// An independent reader, where one is installed: Python's zlib and struct.
TEST(Png, PythonReadsTheFile) {
    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    auto dir = TempDir();
    std::string path = (dir / "rgb.png").string();
    const uint8_t px[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    ASSERT_TRUE(WritePng(path, 2, 2, 3, px));
    std::string script = (dir / "read.py").string();
    // The script steps through chunks by 12 + n bytes: length, type and checksum take 4 each
    // around n bytes of data. The inflated size must be 14, two rows of one filter byte plus 6
    // colour bytes.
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
                             "assert len(raw) == 14 and raw[0] <= 4 and raw[7] <= 4, raw\n";
    // A failed Python assertion ends the script with a non-zero status, which reaches this
    // comparison.
    EXPECT_EQ(std::system(("python3 " + script + " " + path).c_str()), 0);
}
