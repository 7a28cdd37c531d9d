// The compressing PNG writer, read back by an independent decoder (Python's zlib) where one is
// installed: flat runs, repeated rows far apart, gradients and noise, so that short and long
// matches, near and far distances and literals all occur.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "render/png.h"

namespace rf {
namespace {

TEST(PngDeflate, PythonInflatesWhatTheCompressingWriterWrote) {
    const int w = 300, h = 220;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
            if (y < 60) {  // flat colour: long runs
                p[0] = 40, p[1] = 120, p[2] = 200;
            } else if (y < 120) {  // a gradient across, the same on every row: far matches
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(x * 2), p[2] = 7;
            } else if (y < 170) {  // noise: literals
                seed = seed * 1103515245u + 12345u;
                p[0] = static_cast<uint8_t>(seed >> 16), p[1] = static_cast<uint8_t>(seed >> 8),
                p[2] = static_cast<uint8_t>(seed >> 24);
            } else {  // stripes of odd widths
                p[0] = p[1] = p[2] = static_cast<uint8_t>((x / 7 + y / 3) % 2 ? 250 : 5);
            }
        }
    std::vector<uint8_t> stored = EncodePng(w, h, 3, px.data());
    std::vector<uint8_t> packed = EncodePng(w, h, 3, px.data(), 0, true);
    ASSERT_FALSE(packed.empty());
    EXPECT_LT(packed.size(), stored.size() * 6 / 10);

    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    auto dir = std::filesystem::temp_directory_path() / "rf_png_deflate_test";
    std::filesystem::create_directories(dir);
    std::ofstream((dir / "packed.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    std::ofstream((dir / "pixels.raw").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(px.data()), static_cast<std::streamsize>(px.size()));
    std::ofstream((dir / "check.py").string())
        << "import struct, sys, zlib\n"
           "d = open(sys.argv[1], 'rb').read(); px = open(sys.argv[2], 'rb').read()\n"
           "i, idat = 8, b''\n"
           "while i < len(d):\n"
           "    n, = struct.unpack('>I', d[i:i+4]); t = d[i+4:i+8]\n"
           "    if t == b'IDAT': idat += d[i+8:i+8+n]\n"
           "    i += 12 + n\n"
           "raw = zlib.decompress(idat)\n"
           "w, h = 300, 220\n"
           "rows = b''.join(b'\\x00' + px[y*w*3:(y+1)*w*3] for y in range(h))\n"
           "assert raw == rows, 'pixels differ'\n";
    std::string cmd = "python3 " + (dir / "check.py").string() + " " + (dir / "packed.png").string() + " " +
                      (dir / "pixels.raw").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
}  // namespace rf
