// PNG output through libpng, written to a side file and renamed into place when complete.
#include "gfx/PngWriter.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <png.h>

namespace {

// What libpng said when it gave up; filled in by its error callback before it jumps back.
struct SPngFailure {
    int systemError;  // errno when libpng gave up: the reason behind its "Write Error"
    char message[256];
};

void OnPngError(png_structp png, png_const_charp message)
{
    SPngFailure* failure = static_cast<SPngFailure*>(png_get_error_ptr(png));
    failure->systemError = errno;
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp)
{
    // Warnings do not stop the image; there is nobody to show them to.
}

// Kept apart from any C++ object with a destructor: libpng reports errors by longjmp, which
// would skip destructors. Nothing set after setjmp is read after the jump.
bool WriteRows(std::FILE* file, const SPngImage& image, SPngFailure* failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
    if (png == nullptr) {
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 image.bitDepth, static_cast<int>(image.colour), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        // SPngPaletteEntry has png_color's layout: three bytes, red first.
        static_assert(sizeof(SPngPaletteEntry) == sizeof(png_color));
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(image.palette.data()),
                     static_cast<int>(image.palette.size()));
    }
    if (!image.paletteAlpha.empty()) {
        png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()), nullptr);
    }
    if (image.hasKeyColour) {
        png_color_16 key{};
        key.red = image.keyColour.r;
        key.green = image.keyColour.g;
        key.blue = image.keyColour.b;
        key.gray = image.keyColour.grey;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.rows[y]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Fail(std::string* error, const std::string& message)
{
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

std::string SystemError(const std::string& what, const std::string& path, int code)
{
    return what + " " + path + ": " + std::strerror(code);
}

// Devices and pipes cannot be replaced by a rename; they are written to directly.
bool IsSpecialFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

}  // namespace

bool WritePng(const std::string& path, const SPngImage& image, std::string* error)
{
    if (path.empty()) {
        return Fail(error, "cannot write a PNG file without a name");
    }
    if (image.width <= 0 || image.height <= 0 || image.rows == nullptr) {
        return Fail(error, "cannot write " + path + ": the image is empty");
    }
    const bool inPlace = IsSpecialFile(path);
    const std::string target = inPlace ? path : path + ".part";
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr) {
        return Fail(error, SystemError("cannot create", target, errno));
    }
    SPngFailure failure{};
    bool written = WriteRows(file, image, &failure);
    // A failed write of the stream shows as libpng's "Write Error"; errno says why.
    int code = std::ferror(file) ? failure.systemError : 0;
    // A full disk often shows only when the buffered bytes are flushed. fsync keeps a crash
    // just after the rename from leaving an empty file under the final name.
    if (written && (std::fflush(file) != 0 || (!inPlace && ::fsync(fileno(file)) != 0))) {
        written = false;
        code = errno;
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        if (!inPlace) {
            std::remove(target.c_str());
        }
        if (code != 0) {
            return Fail(error, SystemError("cannot write", path, code));
        }
        return Fail(error, "cannot write " + path + ": " + failure.message);
    }
    if (!inPlace && std::rename(target.c_str(), path.c_str()) != 0) {
        code = errno;
        std::remove(target.c_str());
        return Fail(error, SystemError("cannot replace", path, code));
    }
    return true;
}

bool WriteRgbPng(const std::string& path, int width, int height, const unsigned char* const* rows, std::string* error)
{
    SPngImage image;
    image.width = width;
    image.height = height;
    image.rows = rows;
    return WritePng(path, image, error);
}
