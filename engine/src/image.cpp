#include "engine/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/file_utils.h"

namespace engine {
namespace {

// Deflate packs at most about 1032 bytes into one; image data larger than
// that bound can't be in the file, so such a header is a lie.
constexpr double kMaxDeflateRatio = 1032.0;
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct MemoryReader {
    const uint8_t* data;
    std::size_t len;
    std::size_t pos;
};

struct PngErrors {
    char message[200] = "";
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > r->len - r->pos) png_error(png, "unexpected end of data");
    std::memcpy(out, r->data + r->pos, count);
    r->pos += count;
}

void onError(png_structp png, png_const_charp msg) {
    auto* e = static_cast<PngErrors*>(png_get_error_ptr(png));
    if (e) std::snprintf(e->message, sizeof e->message, "%s", msg);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void setError(PngErrors* errors, const char* msg) {
    std::snprintf(errors->message, sizeof errors->message, "%s", msg);
}

// Everything with a destructor lives in the caller, so the longjmp of a libpng
// error skips nothing that needs cleaning up.
bool decodeInto(png_structp png, png_infop info, std::size_t inputLen, std::vector<uint8_t>* pixels,
                std::vector<png_bytep>* rows, int* outWidth, int* outHeight, PngErrors* errors) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    double rawBytes = (static_cast<double>(png_get_rowbytes(png, info)) + 1.0) * height;
    if (rawBytes > static_cast<double>(inputLen) * kMaxDeflateRatio + 1024.0) {
        setError(errors, "the header promises more pixels than the file can hold");
        return false;
    }

    bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTrns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        setError(errors, "unsupported pixel layout");
        return false;
    }

    pixels->resize(static_cast<std::size_t>(width) * height * 4);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = pixels->data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    *outWidth = static_cast<int>(width);
    *outHeight = static_cast<int>(height);
    return true;
}

struct MemoryWriter {
    std::vector<uint8_t>* out;
    bool failed;
};

void writeToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* w = static_cast<MemoryWriter*>(png_get_io_ptr(png));
    try {
        w->out->insert(w->out->end(), data, data + count);
    } catch (...) {
        w->failed = true;
    }
    if (w->failed) png_error(png, "out of memory");
}

void flushMemory(png_structp) {}

bool encodeInto(png_structp png, png_infop info, MemoryWriter* writer, int width, int height,
                const std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, writer, writeToMemory, flushMemory);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows->data()));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

std::shared_ptr<Image> Image::decodePng(const uint8_t* data, std::size_t len, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!data || len < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG");

    PngErrors errors;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
    if (!png) return fail("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("out of memory");
    }
    MemoryReader reader{data, len, 0};
    png_set_read_fn(png, &reader, readFromMemory);

    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    int width = 0, height = 0;
    bool ok = decodeInto(png, info, len, &pixels, &rows, &width, &height, &errors);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return fail(errors.message[0] ? errors.message : "undecodable PNG");
    return std::make_shared<Image>(width, height, std::move(pixels));
}

std::shared_ptr<Image> Image::decodeFile(const std::string& path, std::string* error) {
    auto bytes = FileUtils::instance().readBytes(path);
    if (!bytes) {
        if (error) *error = "file not found or unreadable";
        return nullptr;
    }
    return decodePng(bytes->data(), bytes->size(), error);
}

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    PngErrors errors;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(pixels_.data()) + static_cast<std::size_t>(y) * width_ * 4;
    MemoryWriter writer{&out, false};
    bool ok = encodeInto(png, info, &writer, width_, height_, &rows);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return out;
}

bool Image::writePng(const std::string& path) const {
    std::vector<uint8_t> png = encodePng();
    return !png.empty() && FileUtils::instance().writeFile(path, png.data(), png.size());
}

}  // namespace engine
