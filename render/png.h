#pragma once
// PNG files through libpng: 8-bit RGB or RGBA pixels, rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

struct PngImage {
    int width = 0, height = 0;
    int channels = 0;             // 3 = RGB, 4 = RGBA
    std::vector<uint8_t> pixels;  // width × channels bytes per row, no padding
};

// pixels: `channels` bytes per pixel (3 or 4), `stride` bytes per row (0: width × channels).
// False (and the reason, naming the file, in error) when the image is malformed or the
// file cannot be written.
bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              int stride = 0, std::string* error = nullptr);

// Reads any PNG as 8-bit RGBA (channels 4). False, with the reason in error, when the file
// is missing or not a readable PNG.
bool ReadPng(const std::string& path, PngImage& out, std::string* error = nullptr);

}  // namespace rf
