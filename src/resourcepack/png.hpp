#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gx::rp {

// An RGBA image, 8 bits per channel, rows top to bottom.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(std::uint32_t w, std::uint32_t h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
};

// Decoding refuses images whose decoded RGBA pixels would need more than this many bytes.
struct DecodeLimits {
    std::uint32_t max_side = 1u << 16;
    std::uint64_t max_bytes = 512ull << 20;
};

// Decodes PNG bytes to RGBA8 (palette, grey, 16-bit and transparency chunks expanded).
// Throws Failure with the decoder's text.
Image decode_png(std::string_view bytes, const DecodeLimits& limits);

// Decodes every row (so a damaged file fails) without keeping the pixels; answers the size.
void check_png(std::string_view bytes, const DecodeLimits& limits, std::uint32_t& width, std::uint32_t& height);

// PNG of colour type RGBA, 8 bits per channel. Throws Failure with the encoder's text.
// `level` is the zlib level (-1: the library's default); `fast` uses one filter for every row.
std::string encode_png(const Image& image, int level = -1, bool fast = false);

// The same PNG (every row filtered "Up", zlib level 1) with its rows compressed in stripes on up to
// `threads` threads: the stripes form one zlib stream, so any decoder reads the same pixels.
std::string encode_png_striped(const Image& image, unsigned threads);
// The same from rows that `rows(y, out)` writes (width * 4 bytes each), called from several threads.
using RowSource = std::function<void(std::uint32_t y, std::uint8_t* out)>;
std::string encode_png_striped(std::uint32_t width, std::uint32_t height, unsigned threads, const RowSource& rows);

struct Stripe;
// The same encoding for threads the caller already runs: each calls work() (at the same time, any
// number of them), then one calls finish() once every work() has returned. A failing work() throws
// and makes the others stop early; finish() then fails too.
class StripedPngEncoder {
public:
    StripedPngEncoder(std::uint32_t width, std::uint32_t height);
    ~StripedPngEncoder();
    StripedPngEncoder(const StripedPngEncoder&) = delete;
    StripedPngEncoder& operator=(const StripedPngEncoder&) = delete;
    std::uint32_t stripes() const { return stripes_; }
    void work(const RowSource& rows);
    std::string finish();

private:
    std::uint32_t width_, height_, stripes_ = 0;
    std::atomic<std::uint32_t> next_{0};
    std::vector<std::unique_ptr<Stripe>> parts_;
};

// Separable resizes as the atlas uses them.
Image resize_triangle(const Image& src, std::uint32_t width, std::uint32_t height);
Image resize_nearest(const Image& src, std::uint32_t width, std::uint32_t height);

inline constexpr std::uint32_t kCell = 32;

// The texture fitted into a transparent 32 by 32 cell (first frame of an animated strip).
Image fit_cell(const Image& image, bool animated);

// Copies src into dst at (x, y), all four channels, no blending; clipped to dst.
void blit(Image& dst, const Image& src, std::uint32_t x, std::uint32_t y);

}  // namespace gx::rp
