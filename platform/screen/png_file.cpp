/*
 * Converts between arrays of 32-bit pixels and RGB PNG files with libpng. Writing feeds the
 * classic interface one row at a time, and its errors come back by longjmp; reading uses the
 * simplified interface, which decodes the whole image at once and reports errors by return value.
 * Both functions return false on failure, but only writing can say why.
 */
#include "screen/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vtl::platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

}  // namespace vtl::platform

namespace vtl::host {

using namespace vtl::platform;

// The stride counts pixels, not bytes, and may exceed the width, so a rectangle inside a larger
// image can be written by pointing at its first pixel.
bool write_png(const std::string& path, const std::uint32_t* pixels, int width, int height, int stride, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = std::string(why) + ": " + path;
        return false;
    };
    if (!pixels || width <= 0 || height <= 0) return fail("nothing to write");
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return fail("cannot create");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null too, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail("cannot start libpng");
    }
    // The row exists before setjmp, so that a jump back from libpng does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // A libpng error in the calls below lands here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("cannot write");
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x) {
            // The shifts drop the top byte: 0x00102030 gives the bytes 0x10, 0x20, 0x30.
            row[3 * x] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool read_png(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the index 3 * i below relies on.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The caller's size and pixels change only once decoding has succeeded.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return true;
}

}  // namespace vtl::host
