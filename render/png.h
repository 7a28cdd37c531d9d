#pragma once
// A small PNG writer: 8-bit RGB or RGBA, deflate in stored (uncompressed)
// blocks, so it needs no compression library. Files are larger than a
// compressing encoder's but every PNG reader takes them.
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

// pixels: rows top to bottom, `channels` bytes per pixel (3 = RGB, 4 = RGBA),
// `stride` bytes per row (0: width × channels). `compress`: deflate the pixels
// (DeflateZlib) instead of storing them.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const uint8_t* pixels, int stride = 0,
                               bool compress = false);
// A zlib stream of the data, compressed (fixed-code deflate with LZ77 matches).
std::vector<uint8_t> DeflateZlib(const uint8_t* data, size_t size);
// Writes a compressed PNG. False (and the reason in error) when the image is
// malformed or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              int stride = 0, std::string* error = nullptr);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace rf
