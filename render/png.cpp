/*
 * Both functions use libpng's simplified API: a zeroed png_image holds the size, the format and
 * libpng's error message, and a local fail helper puts the reason in the caller's error string, if
 * one was given, and returns false.
 */
#include "render/png.h"

#include <png.h>

namespace rf {

bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels, int stride,
              std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !pixels)
        return fail("not an image (" + std::to_string(width) + "x" + std::to_string(height) + ", " +
                    std::to_string(channels) + " channels)");
    // Rows without padding: 4 RGB pixels make a stride of 4 × 3 = 12 bytes.
    if (stride == 0) stride = width * channels;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, stride, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return fail("cannot write the PNG (" + why + ")");
    }
    return true;
}

bool ReadPng(const std::string& path, PngImage& out, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&] {
        if (error) *error = path + ": cannot read the PNG (" + image.message + ")";
        png_image_free(&image);
        return false;
    };
    // The header is read first, because its width and height are needed to size the pixel buffer.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return fail();
    // Must be set before PNG_IMAGE_SIZE and the second read step, since both work from the format
    // asked for.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.channels = 4;
    out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    // On failure here out already has the new size and a buffer that may be partly filled.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return fail();
    return true;
}

}  // namespace rf
