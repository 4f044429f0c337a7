// libpng behind a C-style boundary: its errors come back by longjmp, never through C++ frames.
#include "tools/PngWriter.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace wtrq {
namespace {

// Where the encoded bytes go, and what libpng said if it gave up.
struct Encoding {
    std::vector<std::uint8_t>* out;
    char message[256];
};

void onError(png_structp png, png_const_charp message)
{
    auto* encoding = static_cast<Encoding*>(png_get_error_ptr(png));
    std::snprintf(encoding->message, sizeof encoding->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp)
{
}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        encoding->out->insert(encoding->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // Outside the catch block, so that no exception is in flight when libpng jumps away.
    if (!stored) png_error(png, "out of memory");
}

// Holds nothing with a destructor between setjmp and the jump, and reads nothing after the jump
// that was changed after setjmp.
bool encodeRows(Encoding* encoding, int width, int height, const std::uint8_t* pixels)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, encoding, onError, onWarning);
    if (!png) {
        std::snprintf(encoding->message, sizeof encoding->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(encoding->message, sizeof encoding->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, encoding, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::runtime_error systemError(const std::string& what, const std::string& path, int code)
{
    return std::runtime_error(what + " " + path + ": " + std::strerror(code));
}

bool isSpecialFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// Writes all bytes and makes sure they reached the disk; returns 0 or the errno of the failure.
int writeAll(std::FILE* file, const std::vector<std::uint8_t>& bytes, bool sync)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return errno;
    if (std::fflush(file) != 0) return errno;
    if (sync && ::fsync(fileno(file)) != 0) return errno;
    return 0;
}

}  // namespace

std::vector<std::uint8_t> encodeRgbPng(int width, int height, const PixelColour& colour)
{
    if (width <= 0 || height <= 0)
        throw std::runtime_error("cannot encode an empty picture (" + std::to_string(width) + " x " +
                                 std::to_string(height) + ")");
    // All pixels are asked for before libpng starts, so that an exception from colour never
    // crosses libpng.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            pixels[at++] = static_cast<std::uint8_t>(c >> 16);
            pixels[at++] = static_cast<std::uint8_t>(c >> 8);
            pixels[at++] = static_cast<std::uint8_t>(c);
        }
    std::vector<std::uint8_t> out;
    Encoding encoding{&out, {}};
    if (!encodeRows(&encoding, width, height, pixels.data()))
        throw std::runtime_error(std::string("cannot encode a PNG picture: ") + encoding.message);
    return out;
}

void saveRgbPng(const std::string& path, int width, int height, const PixelColour& colour)
{
    if (path.empty()) throw std::runtime_error("cannot save a PNG picture without a file name");
    const std::vector<std::uint8_t> bytes = encodeRgbPng(width, height, colour);
    const bool inPlace = isSpecialFile(path);
    const std::string target = inPlace ? path : path + ".part";
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) throw systemError("cannot create", target, errno);
    int code = writeAll(file, bytes, !inPlace);
    if (std::fclose(file) != 0 && code == 0) code = errno;
    if (code != 0) {
        if (!inPlace) std::remove(target.c_str());
        throw systemError("cannot write", path, code);
    }
    if (!inPlace && std::rename(target.c_str(), path.c_str()) != 0) {
        code = errno;
        std::remove(target.c_str());
        throw systemError("cannot replace", path, code);
    }
}

}  // namespace wtrq
