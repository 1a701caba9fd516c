/*
 * Converts between RGBA buffers and PNG files with libpng's simplified API, where one png_image
 * carries size, format and error text from call to call. Failures return false with the reason in
 * error. ReadPng sets width and height only on success, but may already have resized rgba when
 * decoding fails.
 */
#include "engine/render/Png.h"

#include <png.h>

namespace engine {

bool WritePng(const std::filesystem::path& file, std::span<const std::uint8_t> rgba, int width, int height,
              std::string& error) {
    // libpng gets a bare pointer without a length, so a short buffer would be read past its end. A
    // 2x2 picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the picture has no pixels or the wrong number of them";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = "cannot read " + file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = "cannot decode " + file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace engine
