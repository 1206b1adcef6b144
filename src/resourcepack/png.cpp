/*
 * Turns PNG bytes into RGBA pixels and back, and scales pictures to fit square cells. Decoding
 * goes through one helper that applies the limits before pixel memory is taken, whether the pixels
 * are kept or just checked. There are two encoders: one hands the whole picture to libspng, the
 * other cuts it into stripes that threads filter and deflate independently, then joins them into
 * one zlib stream by combining their checksums. With the striped one, the calls of work must have
 * returned before finish runs. The scaling functions work on plain RGBA bytes and share no state.
 */
#include "resourcepack/png.hpp"

#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <thread>

#include "core/failure.hpp"

namespace gx::rp {

namespace {

struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

[[noreturn]] void fail_spng(int code) { throw Failure(spng_strerror(code)); }

// The context reads straight from `bytes` without copying, so `bytes` must outlive the returned
// Ctx. A failure at any step throws, and the Ctx frees the context on the way out.
Ctx open_decoder(std::string_view bytes, const DecodeLimits& limits, spng_ihdr& ihdr, std::size_t& out_size) {
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) throw Failure("out of memory");
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_image_limits(ctx.get(), limits.max_side, limits.max_side);
    // Text and other ancillary chunks are not needed; keep their memory small.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 8u << 20);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) fail_spng(rc);
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) fail_spng(rc);
    // Widened to 64 bits before multiplying: 40000 x 40000 x 4 is 6,400,000,000, more than 32 bits
    // hold. It needs the header alone, so a small file that declares a huge picture fails before
    // its pixels get memory.
    std::uint64_t need = std::uint64_t(ihdr.width) * ihdr.height * 4;
    if (need > limits.max_bytes) {
        throw Failure("image too large: " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                      " pixels need more than " + std::to_string(limits.max_bytes >> 20) + " MiB");
    }
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &out_size)) fail_spng(rc);
    return ctx;
}

}  // namespace

Image decode_png(std::string_view bytes, const DecodeLimits& limits) {
    spng_ihdr ihdr{};
    std::size_t size = 0;
    Ctx ctx = open_decoder(bytes, limits, ihdr, size);
    Image img;
    img.width = ihdr.width;
    img.height = ihdr.height;
    img.rgba.resize(size);
    if (int rc = spng_decode_image(ctx.get(), img.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) fail_spng(rc);
    return img;
}

// Decodes the whole picture, so damage in late rows is found too, but keeps just one row in
// memory. width and height are written only on success.
void check_png(std::string_view bytes, const DecodeLimits& limits, std::uint32_t& width, std::uint32_t& height) {
    spng_ihdr ihdr{};
    std::size_t size = 0;
    Ctx ctx = open_decoder(bytes, limits, ihdr, size);
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        fail_spng(rc);
    std::vector<std::uint8_t> row(std::size_t(ihdr.width) * 4);
    int rc;
    // The row buffer is overwritten each time. The loop ends on any non-zero code, and SPNG_EOI is
    // the one that means the last row was reached.
    do {
        rc = spng_decode_row(ctx.get(), row.data(), row.size());
    } while (rc == 0);
    if (rc != SPNG_EOI) fail_spng(rc);
    width = ihdr.width;
    height = ihdr.height;
}

std::string encode_png(const Image& image, int level, bool fast) {
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw Failure("out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = image.width;
    ihdr.height = image.height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) fail_spng(rc);
    // A negative level leaves libspng's default in force.
    if (level >= 0) spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, level);
    // One fixed filter saves trying several on each row, at some cost in size.
    if (fast) spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    if (int rc = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        fail_spng(rc);
    std::size_t len = 0;
    int rc = 0;
    void* buf = spng_get_png_buffer(ctx.get(), &len, &rc);
    if (!buf) fail_spng(rc);
    std::string out(static_cast<const char*>(buf), len);
    // libspng hands ownership of the encoded buffer to the caller, and it comes from malloc, so it
    // is released with free after the copy.
    std::free(buf);
    return out;
}

namespace {

// PNG integers are big-endian: 13 becomes 00 00 00 0D.
void put_u32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// The length field counts the data alone, while the CRC covers the type and the data. That is why
// `start` is taken after the length is written.
void put_chunk(std::string& out, const char type[4], std::string_view data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    // Over the type and data as they stand in `out`: an empty chunk has no data pointer, and
    // crc32_z of a null buffer answers 0 whatever came before.
    uLong crc = crc32_z(0L, reinterpret_cast<const Bytef*>(out.data() + start), 4 + data.size());
    put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

// One stripe of rows, filtered and deflated as raw deflate; every stripe but the last ends on a
// byte boundary without a final block, so the stripes join into one stream.
struct Stripe {
    std::unique_ptr<std::uint8_t[]> deflated;
    std::size_t size = 0;
    // Taken over the filtered rows with their filter bytes, for the zlib trailer; `crc` is taken
    // over the deflated bytes, for the IDAT chunk. `length` counts the bytes before deflating,
    // which combining the Adler values requires.
    uLong adler = 1;
    uLong crc = 0;
    std::size_t length = 0;
};

namespace {

// The buffers and deflate state one encoding thread reuses for all its stripes.
class StripeEncoder {
public:
    explicit StripeEncoder(std::uint32_t width) : stride_(std::size_t(width) * 4), above_(stride_) {
        // Runs only: the atlas is mostly empty cells and flat colours, and this is several times
        // quicker than even level 1.
        if (deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) throw Failure("out of memory");
        ready_ = true;
    }
    ~StripeEncoder() {
        if (ready_) deflateEnd(&z_);
    }
    StripeEncoder(const StripeEncoder&) = delete;
    StripeEncoder& operator=(const StripeEncoder&) = delete;

    // Rows first to end - 1 become one stripe that depends on no other stripe's output, so stripes
    // can be made in any order. `rows` is asked for row first - 1 again, so it must give the same
    // pixels each time and bear calls from several threads.
    Stripe encode(const RowSource& rows, std::uint32_t first, std::uint32_t end, bool last) {
        const std::size_t line = stride_ + 1;
        const std::size_t length = line * (end - first);
        if (raw_size_ < length) {
            raw_.reset(new std::uint8_t[length]);  // every byte is written below
            raw_size_ = length;
        }
        // The row above belongs to another stripe, perhaps another thread's, yet the Up filter
        // needs its unfiltered pixels.
        if (first > 0) rows(first - 1, above_.data());
        for (std::uint32_t y = first; y < end; ++y) {
            std::uint8_t* out = raw_.get() + line * (y - first);
            std::uint8_t* row = out + 1;
            rows(y, row);
            out[0] = 2;  // Up
            if (y > 0) {
                // Filtering happens in place, so the original byte is saved into above_ for the
                // next row before it is lost. Differences wrap modulo 256: 7 below 10 gives 253,
                // and the decoder's 253 + 10 wraps back to 7.
                for (std::size_t i = 0; i < stride_; ++i) {
                    std::uint8_t v = row[i];
                    row[i] = static_cast<std::uint8_t>(v - above_[i]);
                    above_[i] = v;
                }
            } else {
                // Above the first row PNG assumes zeros, so Up leaves its bytes unchanged and they
                // only need remembering.
                std::copy_n(row, stride_, above_.data());
            }
        }
        Stripe s;
        s.length = length;
        s.adler = adler32_z(1L, raw_.get(), length);
        // Clears the window as well as the counters: no match may reach into an earlier stripe,
        // and total_out below then counts this stripe alone.
        if (deflateReset(&z_) != Z_OK) throw Failure("PNG compression failed");
        // deflateBound is meant for a single Z_FINISH call; the extra bytes leave room for the
        // empty block that a sync flush appends.
        std::size_t bound = deflateBound(&z_, static_cast<uLong>(length)) + 16;
        s.deflated.reset(new std::uint8_t[bound]);
        z_.next_in = raw_.get();
        z_.avail_in = static_cast<uInt>(length);
        z_.next_out = s.deflated.get();
        z_.avail_out = static_cast<uInt>(bound);
        int rc = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
        bool done = last ? rc == Z_STREAM_END : (rc == Z_OK && z_.avail_in == 0);
        if (!done) throw Failure("PNG compression failed");
        s.size = z_.total_out;
        s.crc = crc32_z(0L, s.deflated.get(), s.size);
        return s;
    }

private:
    z_stream z_{};
    bool ready_ = false;
    std::size_t stride_;
    std::vector<std::uint8_t> above_;
    std::unique_ptr<std::uint8_t[]> raw_;
    std::size_t raw_size_ = 0;
};

}  // namespace

std::string encode_png_striped(const Image& image, unsigned threads) {
    // The lambda below copies whole rows without bounds checks, so the pixel buffer must match the
    // sides exactly.
    if (image.width == 0 || image.height == 0 || image.rgba.size() != std::size_t(image.width) * image.height * 4)
        throw Failure("invalid image");
    const std::size_t stride = std::size_t(image.width) * 4;
    return encode_png_striped(image.width, image.height, threads, [&](std::uint32_t y, std::uint8_t* out) {
        std::copy_n(image.rgba.data() + stride * y, stride, out);
    });
}

// Stripes of 32 rows (128 KiB of an atlas row band): they stay in the processor's cache between
// the filter and the compression; each working thread takes the next free stripe.
constexpr std::uint32_t kBand = 32;

StripedPngEncoder::StripedPngEncoder(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {
    // The width cap keeps a full stripe at 32 x (2^26 + 1) bytes, just over 2^31, which still fits
    // zlib's 32-bit avail_in.
    if (width == 0 || height == 0 || width > (1u << 24)) throw Failure("invalid image");
    // Rounds up: 70 rows make 3 stripes, of 32, 32 and 6 rows.
    stripes_ = (height + kBand - 1) / kBand;
    parts_.resize(stripes_);
}

StripedPngEncoder::~StripedPngEncoder() = default;

// Meant to be run by several threads at once. Each claims an index from next_ and is then the sole
// writer of that slot in parts_, so no lock is needed. Relaxed order is enough for claiming; the
// results become visible to finish when the threads are joined.
void StripedPngEncoder::work(const RowSource& rows) {
    try {
        StripeEncoder encoder(width_);
        for (std::uint32_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < stripes_;) {
            std::uint32_t first = i * kBand, end = std::min(height_, first + kBand);
            parts_[i] = std::make_unique<Stripe>(encoder.encode(rows, first, end, i + 1 == stripes_));
        }
    } catch (...) {
        next_.store(stripes_);  // the others stop too
        throw;
    }
}

std::string encode_png_striped(std::uint32_t width, std::uint32_t height, unsigned threads, const RowSource& rows) {
    StripedPngEncoder encoder(width, height);
    // Never more workers than stripes, and at least one, so threads = 0 encodes on the calling
    // thread alone.
    const std::uint32_t workers = std::max(1u, std::min(threads, encoder.stripes()));
    // One slot per worker, because an exception that leaves a thread's function would end the
    // process.
    std::vector<std::exception_ptr> errors(workers);
    auto work = [&](std::uint32_t w) {
        try {
            encoder.work(rows);
        } catch (...) {
            errors[w] = std::current_exception();
        }
    };
    {
        // The calling thread is worker 0. The pool's destructor joins the others at the closing
        // brace, before errors and stripes are read.
        std::vector<std::jthread> pool;
        for (std::uint32_t w = 1; w < workers; ++w) pool.emplace_back(work, w);
        work(0);
    }
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    return encoder.finish();
}

// Joins the stripes in index order, whatever order they were finished in. A stripe that was never
// made leaves a null slot and fails here.
std::string StripedPngEncoder::finish() {
    for (const auto& s : parts_)
        if (!s) throw Failure("PNG compression failed");
    const std::uint32_t width = width_, height = height_;
    // The IDAT data: zlib header, the stripes, the Adler-32 of all rows.
    uLong adler = 1;
    std::size_t idat_size = 2 + 4;
    for (const auto& s : parts_) {
        idat_size += s->size;
        // Order matters: each step appends the next stripe's checksum, using its uncompressed
        // length, without reading the rows again.
        adler = adler32_combine(adler, s->adler, static_cast<z_off_t>(s->length));
    }
    // A PNG chunk length may not exceed 2^31 - 1, and all the data goes into one IDAT.
    if (idat_size > 0x7FFFFFFFu) throw Failure("PNG compression failed");
    std::string ihdr;
    put_u32(ihdr, width);
    put_u32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace

    std::string out = "\x89PNG\r\n\x1a\n";
    // Signature 8, IHDR 4 + 4 + 13 + 4 = 25, and 12 bytes of framing each for IDAT and IEND.
    out.reserve(8 + 25 + 12 + idat_size + 12);
    put_chunk(out, "IHDR", ihdr);
    put_u32(out, static_cast<std::uint32_t>(idat_size));
    const std::size_t type_at = out.size();
    // 78 01 is the zlib header: deflate with a 32 KiB window, and 0x7801 is a multiple of 31 as
    // its check demands. The chunk's CRC begins at the type, so it starts with these six bytes.
    out.append("IDAT\x78\x01", 6);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + type_at), 6);
    for (const auto& s : parts_) {
        out.append(reinterpret_cast<const char*>(s->deflated.get()), s->size);
        crc = crc32_combine(crc, s->crc, static_cast<z_off_t>(s->size));
    }
    const std::size_t adler_at = out.size();
    put_u32(out, static_cast<std::uint32_t>(adler));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + adler_at), 4);
    put_u32(out, static_cast<std::uint32_t>(crc));
    put_chunk(out, "IEND", {});
    return out;
}

namespace {

// Weights of one output position along an axis: the first source index and the normalised weights.
struct Taps {
    std::uint32_t first = 0;
    std::vector<float> weights;
};

// When shrinking, the triangle widens with the ratio so that every source pixel counts; when
// enlarging it stays one pixel to each side. From 4 to 2, output 0 has centre 1 and support 2,
// takes sources 0 to 2 with weights 0.75, 0.75 and 0.25, and divides them by 1.75. src must be at
// least 1.
std::vector<Taps> triangle_taps(std::uint32_t src, std::uint32_t dst) {
    std::vector<Taps> out(dst);
    const float ratio = static_cast<float>(src) / static_cast<float>(dst);
    const float scale = std::max(ratio, 1.0f);
    const float support = 1.0f * scale;
    for (std::uint32_t o = 0; o < dst; ++o) {
        float centre = (static_cast<float>(o) + 0.5f) * ratio;
        long lo = static_cast<long>(std::floor(centre - support));
        // a and b are clamped to the source, with b at least a + 1, so there is always a tap.
        // Dividing by the sum makes up for those cut off at the edges.
        long a = std::min(std::max(lo, 0L), static_cast<long>(src) - 1);
        long hi = static_cast<long>(std::ceil(centre + support));
        long b = std::min(std::max(hi, a + 1), static_cast<long>(src));
        Taps& t = out[o];
        t.first = static_cast<std::uint32_t>(a);
        float sum = 0;
        for (long i = a; i < b; ++i) {
            float x = (static_cast<float>(i) - centre + 0.5f) / scale;
            float w = std::max(0.0f, 1.0f - std::fabs(x));
            t.weights.push_back(w);
            sum += w;
        }
        if (sum != 0) {
            for (float& w : t.weights) w /= sum;
        }
    }
    return out;
}

std::uint8_t to_byte(float v) {
    // Clamped first, since converting a float outside the byte range is undefined.
    v = std::clamp(v, 0.0f, 255.0f);
    return static_cast<std::uint8_t>(std::round(v));
}

}  // namespace

Image resize_triangle(const Image& src, std::uint32_t width, std::uint32_t height) {
    // Along the height into floating-point channels, then along the width.
    auto vt = triangle_taps(src.height, height);
    // Kept as floats so that rounding happens once, after both passes.
    std::vector<float> mid(std::size_t(src.width) * height * 4, 0.0f);
    for (std::uint32_t y = 0; y < height; ++y) {
        const Taps& t = vt[y];
        for (std::uint32_t x = 0; x < src.width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const std::uint8_t* p = &src.rgba[(std::size_t(t.first + k) * src.width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += static_cast<float>(p[c]) * t.weights[k];
            }
            float* q = &mid[(std::size_t(y) * src.width + x) * 4];
            for (int c = 0; c < 4; ++c) q[c] = acc[c];
        }
    }
    auto ht = triangle_taps(src.width, width);
    Image out(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Taps& t = ht[x];
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* p = &mid[(std::size_t(y) * src.width + t.first + k) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.weights[k];
            }
            std::uint8_t* q = &out.rgba[(std::size_t(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) q[c] = to_byte(acc[c]);
        }
    }
    return out;
}

Image resize_nearest(const Image& src, std::uint32_t width, std::uint32_t height) {
    Image out(width, height);
    const float ry = static_cast<float>(src.height) / static_cast<float>(height);
    const float rx = static_cast<float>(src.width) / static_cast<float>(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Samples at the output pixel's centre: from 16 to 32 rows, y = 0, 1, 2 give 0.25, 0.75,
        // 1.25 and so rows 0, 0, 1. The minimum guards against float rounding past the last row.
        auto sy = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::floor((y + 0.5f) * ry)), src.height - 1);
        for (std::uint32_t x = 0; x < width; ++x) {
            auto sx = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::floor((x + 0.5f) * rx)), src.width - 1);
            std::copy_n(&src.rgba[(std::size_t(sy) * src.width + sx) * 4], 4, &out.rgba[(std::size_t(y) * width + x) * 4]);
        }
    }
    return out;
}

// Overwrites all four channels without blending, and clips what would pass the right or bottom
// edge.
void blit(Image& dst, const Image& src, std::uint32_t x, std::uint32_t y) {
    for (std::uint32_t row = 0; row < src.height && y + row < dst.height; ++row) {
        std::uint32_t n = std::min(src.width, dst.width > x ? dst.width - x : 0);
        std::copy_n(&src.rgba[std::size_t(row) * src.width * 4], std::size_t(n) * 4,
                    &dst.rgba[(std::size_t(y + row) * dst.width + x) * 4]);
    }
}

Image fit_cell(const Image& image, bool animated) {
    const Image* kept = &image;
    Image frame;
    std::uint32_t w = image.width, h = image.height;
    // A height that is a whole multiple of the width is taken as a column of square frames, and
    // the top one is kept: 16 x 48 gives 16 x 16, while 16 x 40 stays whole. Rows span the full
    // width, so the first w * w pixels are that frame.
    if (animated && w > 0 && w < h && h % w == 0) {
        frame = Image(w, w);
        std::copy_n(image.rgba.begin(), std::size_t(w) * w * 4, frame.rgba.begin());
        kept = &frame;
        h = w;
    }
    Image cell(kCell, kCell);
    if (w == 0 || h == 0) return cell;
    std::uint32_t m = std::max(w, h);
    std::uint32_t tw, th;
    Image resized;
    const Image* placed = kept;
    if (m > kCell) {
        float fm = static_cast<float>(m);
        // The longer side becomes 32 and the other keeps the proportion: 100 x 50 gives 32 x 16. A
        // very thin picture would round to 0, as 1000 x 3 does, hence the minimum of 1.
        tw = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::round(static_cast<float>(w) * 32.0f / fm)));
        th = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::round(static_cast<float>(h) * 32.0f / fm)));
        if (tw != w || th != h) {
            resized = resize_triangle(*kept, tw, th);
            placed = &resized;
        }
    } else {
        // Small pictures grow by whole factors only, so pixels stay even squares. As m * k never
        // exceeds kCell, the centring below cannot go negative.
        std::uint32_t k = kCell / m;
        tw = w * k;
        th = h * k;
        if (k != 1) {
            resized = resize_nearest(*kept, tw, th);
            placed = &resized;
        }
    }
    blit(cell, *placed, (kCell - tw) / 2, (kCell - th) / 2);
    return cell;
}

}  // namespace gx::rp
