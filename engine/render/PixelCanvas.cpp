/*
 * Blends fills, images and glyph masks into a 32-bit surface with integer arithmetic on
 * premultiplied pixels. Attach records the surface's channel shifts and resets the clip; the
 * drawing methods then cut their rectangle to the clip, find the target address with Row and hand
 * whole rows to the helpers at the top. Those helpers work on four pixels at a time where SSE2 is
 * present and finish the remainder one by one. BlitTransformed instead walks the target pixels and
 * maps each centre back into the image.
 */
#include "engine/render/PixelCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Clamps, then rounds to nearest by adding a half before the cast cuts the fraction: 0.5 gives
// 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Each byte of p times k / 255, rounded exactly; two bytes per multiply.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
    // Alternate bytes are split out so that each product has 16 bits to itself; the largest, 255 *
    // 255 + 128 = 65153, still fits. For a byte of 200 and k = 128: 25600 + 128 = 25728, plus its
    // own high byte 100 is 25828, and the shift by 8 leaves 100.
    std::uint32_t rb = (p & 0x00FF00FFu) * k + 0x00800080u;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // This pair's results already sit in the high byte of their slots, where alpha-side bytes
    // belong, so they are masked without shifting down.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over destination; inverse is 255 minus the source's alpha. No byte can carry
// into the next: a premultiplied channel never exceeds its alpha.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d, std::uint32_t inverse) {
    return s + Scale(d, inverse);
}

// Plain stores, not streaming ones (as SDL's fill uses): the frame is read back by the blends that follow,
// and a cleared target left in the cache halves their cost.
void FillRow(std::uint32_t* d, int n, std::uint32_t s) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(s));
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
    }
#endif
    for (; i < n; ++i) {
        d[i] = s;
    }
}

// Rows of one image or mask pixel per target pixel, done one at a time.
void BlitPixels(std::uint32_t* d, const std::uint32_t* s, int from, int n, int alphaShift) {
    // Starting at from lets the vector rows pass on the pixels left over after their last group of
    // four. Fully clear pixels leave the target as it is, and opaque ones replace it without
    // reading it.
    for (int i = from; i < n; ++i) {
        const std::uint32_t p = s[i];
        const std::uint32_t a = (p >> alphaShift) & 0xFFu;
        if (a == 255u) {
            d[i] = p;
        } else if (a != 0u) {
            d[i] = Over(p, d[i], 255u - a);
        }
    }
}

// Draws one colour through a row of coverage bytes. c must be premultiplied, because scaling it by
// the coverage then gives another valid premultiplied pixel.
void MaskPixels(std::uint32_t* d, const std::uint8_t* m, int from, int n, std::uint32_t c, int alphaShift) {
    const std::uint32_t ca = (c >> alphaShift) & 0xFFu;
    for (int i = from; i < n; ++i) {
        const std::uint32_t k = m[i];
        if (k == 0u) {
            continue;
        }
        if (k == 255u) {
            d[i] = ca == 255u ? c : Over(c, d[i], 255u - ca);
            continue;
        }
        // Coverage scales alpha along with the colours: an opaque c at coverage 128 gets alpha
        // 128, so 127 / 255 of the target shows through.
        const std::uint32_t s = Scale(c, k);
        d[i] = Over(s, d[i], 255u - ((s >> alphaShift) & 0xFFu));
    }
}

#if defined(__SSE2__)
// The same arithmetic four pixels at a time, in 16-bit lanes, two pixels per register: every result
// has the bits the one-pixel code gives.

// x * k / 255 per lane, rounded exactly as Scale does.
inline __m128i MulDiv255(__m128i x, __m128i k) {
    // The sum reaches at most 65153, which fits a lane only as an unsigned number, so the shifts
    // have to be the logical ones.
    x = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Premultiplied s over d, the alpha of each pixel being lane kLane of its four.
template <int kLane>
inline __m128i Over16(__m128i s, __m128i d) {
    // Copies each pixel's alpha into all four of its lanes. One shuffle reaches only the low pixel
    // and the other only the high one, so both are needed.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
    return _mm_add_epi16(s, MulDiv255(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
}

inline __m128i Load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Blends a row of premultiplied pixels, kLane being the byte that holds alpha. Groups that are
// wholly clear or wholly opaque skip the arithmetic, which gives the same result as blending them
// for valid premultiplied pixels.
template <int kLane>
void BlitRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFFu << (8 * kLane)));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = Load(s + i);
        const __m128i a = _mm_and_si128(src, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) {
            continue;  // all four clear
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
            Store(d + i, src);  // all four opaque
            continue;
        }
        const __m128i dst = Load(d + i);
        // Interleaving with zero widens bytes to 16-bit lanes, the low two pixels in one register
        // and the high two in the other; the pack below puts them back in the same order.
        const __m128i lo = Over16<kLane>(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = Over16<kLane>(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    BlitPixels(d, s, i, n, 8 * kLane);
}

// The vector form of MaskPixels. It has no branch for full coverage, since multiplying by 255 and
// dividing by 255 returns the colour unchanged.
template <int kLane>
void MaskRow(std::uint32_t* d, const std::uint8_t* m, int n, std::uint32_t c) {
    const __m128i zero = _mm_setzero_si128();
    // Holds the colour widened for two pixels, so the same register serves both halves of a group.
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), zero);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::int32_t four;
        // memcpy reads four coverage bytes at once from an address that need not be aligned. A
        // zero result means that none of the four pixels is covered.
        std::memcpy(&four, m + i, sizeof four);
        if (four == 0) {
            continue;
        }
        __m128i k = _mm_cvtsi32_si128(four);
        k = _mm_unpacklo_epi8(k, k);
        k = _mm_unpacklo_epi16(k, k);  // each coverage byte four times, one pixel's worth
        const __m128i dst = Load(d + i);
        const __m128i lo =
            Over16<kLane>(MulDiv255(colour, _mm_unpacklo_epi8(k, zero)), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi =
            Over16<kLane>(MulDiv255(colour, _mm_unpackhi_epi8(k, zero)), _mm_unpackhi_epi8(dst, zero));
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    MaskPixels(d, m, i, n, c, 8 * kLane);
}
#endif

// A row of d: the constant premultiplied s over each pixel.
void OverRow(std::uint32_t* d, int n, std::uint32_t s, std::uint32_t inverse) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The source is constant, so its inverse alpha is one factor for all lanes and no alpha has to
    // be extracted per pixel.
    const __m128i k = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i src = _mm_set1_epi32(static_cast<int>(s));
    for (; i + 4 <= n; i += 4) {
        const __m128i px = Load(d + i);
        const __m128i lo = MulDiv255(_mm_unpacklo_epi8(px, zero), k);
        const __m128i hi = MulDiv255(_mm_unpackhi_epi8(px, zero), k);
        // The byte addition wraps instead of saturating. It stays in range because a premultiplied
        // channel is at most alpha and the scaled target at most 255 minus alpha.
        Store(d + i, _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < n; ++i) {
        d[i] = Over(s, d[i], inverse);
    }
}

// Turns the run-time alpha shift into the template's lane number, because the shuffles need a
// constant known at compile time. Supports admits shifts that are multiples of 8, so the default
// case is 24.
void BlitRowAny(std::uint32_t* d, const std::uint32_t* s, int n, int alphaShift) {
#if defined(__SSE2__)
    switch (alphaShift) {
        case 0:
            return BlitRow<0>(d, s, n);
        case 8:
            return BlitRow<1>(d, s, n);
        case 16:
            return BlitRow<2>(d, s, n);
        default:
            return BlitRow<3>(d, s, n);
    }
#else
    BlitPixels(d, s, 0, n, alphaShift);
#endif
}

// Chooses the lane from the alpha shift in the same way as BlitRowAny.
void MaskRowAny(std::uint32_t* d, const std::uint8_t* m, int n, std::uint32_t c, int alphaShift) {
#if defined(__SSE2__)
    switch (alphaShift) {
        case 0:
            return MaskRow<0>(d, m, n, c);
        case 8:
            return MaskRow<1>(d, m, n, c);
        case 16:
            return MaskRow<2>(d, m, n, c);
        default:
            return MaskRow<3>(d, m, n, c);
    }
#else
    MaskPixels(d, m, 0, n, c, alphaShift);
#endif
}

}  // namespace

bool PixelCanvas::Supports(const SDL_Surface* s) {
    if (s == nullptr || s->format == nullptr || s->format->BytesPerPixel != 4) {
        return false;
    }
    const SDL_PixelFormat* f = s->format;
    const auto byteAligned = [](std::uint32_t mask, int shift) {
        // The mask must be exactly one whole byte: 0x00FF0000 with shift 16 passes, while a 10-bit
        // channel fails. The row code relies on this to treat pixels as four separate bytes.
        return mask == (0xFFu << shift) && shift % 8 == 0;
    };
    return byteAligned(f->Rmask, f->Rshift) && byteAligned(f->Gmask, f->Gshift) &&
           byteAligned(f->Bmask, f->Bshift) && (f->Amask == 0 || byteAligned(f->Amask, f->Ashift));
}

// Keeps the pointer without taking ownership, so the surface must outlive its use here. Sizes and
// shifts are copied, so a change of surface needs another call. Images packed for a previous
// layout match the new one only if the shifts are equal.
void PixelCanvas::Attach(SDL_Surface* surface) {
    if (!Supports(surface)) {
        surface_ = nullptr;
        width_ = height_ = 0;
        return;
    }
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    const SDL_PixelFormat* f = surface->format;
    rShift_ = f->Rshift;
    gShift_ = f->Gshift;
    bShift_ = f->Bshift;
    if (f->Amask != 0) {
        aShift_ = f->Ashift;
    } else {
        // The four byte shifts add up to 48, so the missing one is what remains: with 16, 8 and 0
        // taken, alpha goes to 24.
        aShift_ = 0 + 8 + 16 + 24 - rShift_ - gShift_ - bShift_;  // the byte no colour uses
    }
    // Runs after the size is stored, since the full clip is made from it.
    ResetClip();
}

std::uint32_t PixelCanvas::Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
    // Each byte is widened to unsigned 32 bits before shifting, so a shift of 24 cannot run into
    // the sign bit of an int.
    return std::uint32_t{r} << rShift_ | std::uint32_t{g} << gShift_ | std::uint32_t{b} << bShift_ |
           std::uint32_t{a} << aShift_;
}

std::uint32_t PixelCanvas::Premultiplied(Color c) const {
    // Alpha is clamped before it multiplies the colours. With colours in 0..1, no packed channel
    // then exceeds the packed alpha, which the blends depend on.
    const float a = std::clamp(c.a, 0.f, 1.f);
    return Pack(Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(a));
}

// Intersects the request with the surface, so later drawing needs to test against the clip alone.
// A rectangle at x = -10 of width 30 becomes x = 0, width 20; a negative size counts as empty.
void PixelCanvas::SetClip(const PixelRect& clip) {
    const int x0 = std::max(clip.x, 0);
    const int y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + std::max(clip.width, 0), width_);
    const int y1 = std::min(clip.y + std::max(clip.height, 0), height_);
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void PixelCanvas::ResetClip() {
    clip_ = {0, 0, width_, height_};
}

// Leaves part untouched when it returns false, so callers must test the result first. With the
// clip starting at 0, a rectangle at x = -5 of width 20 gives part.x = 5 and width 15: skip five
// source columns, then draw fifteen.
bool PixelCanvas::Visible(int x, int y, int w, int h, PixelRect& part) const {
    if (surface_ == nullptr) {
        return false;
    }
    const int x0 = std::max(x, clip_.x);
    const int y0 = std::max(y, clip_.y);
    const int x1 = std::min(x + w, clip_.x + clip_.width);
    const int y1 = std::min(y + h, clip_.y + clip_.height);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    part = {x0 - x, y0 - y, x1 - x0, y1 - y0};
    return true;
}

// pitch counts bytes and may include padding, so the step is made on a byte pointer before the
// cast to pixels. The caller must have a surface attached and y inside it.
std::uint32_t* PixelCanvas::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface_->pitch);
}

void PixelCanvas::Fill(const PixelRect& r, Color color) {
    PixelRect part;
    if (color.a <= 0.f || !Visible(r.x, r.y, r.width, r.height, part)) {
        return;
    }
    const std::uint32_t s = Premultiplied(color);
    // Opacity is judged on the packed byte, not the float: an alpha of 0.999 rounds to 255, giving
    // an inverse of 0 and a plain overwrite.
    const std::uint32_t inverse = 255u - ((s >> aShift_) & 0xFFu);
    for (int j = 0; j < part.height; ++j) {
        std::uint32_t* d = Row(r.y + part.y + j) + r.x + part.x;
        if (inverse == 0) {
            FillRow(d, part.width, s);
        } else {
            OverRow(d, part.width, s, inverse);
        }
    }
}

// The image must already be in this canvas's layout and hold width * height pixels, row after row;
// part.x and part.y select where reading starts.
void PixelCanvas::Blit(const PixelImage& image, int x, int y) {
    PixelRect part;
    if (!Visible(x, y, image.width, image.height, part)) {
        return;
    }
    for (int j = 0; j < part.height; ++j) {
        const std::uint32_t* s =
            image.pixels.data() +
            static_cast<std::size_t>(part.y + j) * static_cast<std::size_t>(image.width) + part.x;
        BlitRowAny(Row(y + part.y + j) + x + part.x, s, part.width, aShift_);
    }
}

void PixelCanvas::BlitTinted(const PixelImage& image, int x, int y, std::uint32_t tint) {
    PixelRect part;
    if (!Visible(x, y, image.width, image.height, part)) {
        return;
    }
    // Sized to the visible width, so clipped columns are not tinted. The vector is a member so
    // that its storage is reused from one draw to the next.
    tintRow_.resize(static_cast<std::size_t>(part.width));
    for (int j = 0; j < part.height; ++j) {
        const std::uint32_t* s =
            image.pixels.data() +
            static_cast<std::size_t>(part.y + j) * static_cast<std::size_t>(image.width) + part.x;
        TintRow(s, tintRow_.data(), tintRow_.size(), tint);
        BlitRowAny(Row(y + part.y + j) + x + part.x, tintRow_.data(), part.width, aShift_);
    }
}

void PixelCanvas::TintRow(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                          std::uint32_t tint) const {
    const std::uint32_t ta = tint & 0xFFu;
    // Forcing the alpha byte to 255 makes this a test of the three colour bytes alone, so white of
    // any alpha takes the short path.
    if ((tint | 0xFFu) == 0xFFFFFFFFu) {
        // White: every channel times the alpha alone, as Scale rounds it.
        for (std::size_t i = 0; i < n; ++i) {
            dst[i] = Scale(src[i], ta);
        }
        return;
    }
    // Colour factors already times the tint's alpha, so every channel stays at or under the alpha.
    const auto div255 = [](std::uint32_t v) { return (v + 128u + ((v + 128u) >> 8)) >> 8; };
    // The tint is straight, so its colours are premultiplied here: 0xFF800080 has red 255, green
    // 128, blue 0 and alpha 128, giving factors 128, 64, 0 and 128.
    const std::uint32_t factors[4] = {div255(((tint >> 24) & 0xFFu) * ta), div255(((tint >> 16) & 0xFFu) * ta),
                                      div255(((tint >> 8) & 0xFFu) * ta), ta};
    // The tint's byte order is fixed while the pixels follow the surface, so this table pairs each
    // factor with its channel's place in the pixel.
    const int shifts[4] = {rShift_, gShift_, bShift_, aShift_};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = src[i];
        std::uint32_t q = 0;
        for (int c = 0; c < 4; ++c) {
            q |= div255(((p >> shifts[c]) & 0xFFu) * factors[c]) << shifts[c];
        }
        dst[i] = q;
    }
}

void PixelCanvas::BlitMask(const AlphaMask& mask, int x, int y, Color color) {
    PixelRect part;
    if (color.a <= 0.f || !Visible(x, y, mask.width, mask.height, part)) {
        return;
    }
    // Packed once for the whole mask; the row code scales it by each pixel's coverage.
    const std::uint32_t c = Premultiplied(color);
    for (int j = 0; j < part.height; ++j) {
        const std::uint8_t* m = mask.alpha.data() +
                                static_cast<std::size_t>(part.y + j) * static_cast<std::size_t>(mask.width) +
                                part.x;
        MaskRowAny(Row(y + part.y + j) + x + part.x, m, part.width, c, aShift_);
    }
}

void PixelCanvas::BlitTransformed(const PixelImage& image, Vector2 origin, Vector2 across, Vector2 down) {
    // The signed area of the parallelogram, negative for a mirrored image. Near zero there is no
    // usable inverse, and writing the test as a negated comparison makes NaN return as well.
    const float det = across.x * down.y - across.y * down.x;
    if (surface_ == nullptr || image.width <= 0 || image.height <= 0 || !(std::abs(det) > 1e-6f)) {
        return;
    }
    // Image coordinates (u along across, v along down, 0..1) of a pixel centre are linear in x and y.
    const float dux = down.y / det, duy = -down.x / det;
    const float dvx = -across.y / det, dvy = across.x / det;
    const Vector2 corners[4] = {origin, origin + across, origin + down, origin + across + down};
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // The rows come from the lowest and highest corners, rounded outwards and cut to the clip.
    // Using all four corners keeps this right for any turn or mirroring.
    const int y0 = std::max(clip_.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip_.y + clip_.height, static_cast<int>(std::ceil(maxY)));
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Locals, so the stores into the target are not taken to change them.
    const int as = aShift_, lastX = image.width - 1, lastY = image.height - 1;
    const std::size_t stride = static_cast<std::size_t>(image.width);
    const std::uint32_t* pixels = image.pixels.data();
    for (int y = y0; y < y1; ++y) {
        // At x = 0 of this row's centres; then the x range where both coordinates lie in [0, 1).
        const float py = static_cast<float>(y) + 0.5f - origin.y;
        const float px = 0.5f - origin.x;
        const float u0 = px * dux + py * duy;
        const float v0 = px * dvx + py * dvy;
        float lo = static_cast<float>(clip_.x), hi = static_cast<float>(clip_.x + clip_.width);
        // Narrows lo..hi to where start + step * x lies between 0 and 1. A start of -0.5 with step
        // 0.05 crosses at x = 10 and x = 30; min and max put the crossings in order when the step
        // is negative.
        const auto keep = [&](float start, float step) {
            if (step == 0.f) {
                if (!(start >= 0.f && start < 1.f)) {
                    // A coordinate that is constant along the row and outside the image collapses
                    // the range. Pixels that the widening below adds back fail the test in the
                    // loop.
                    hi = lo;
                }
                return;
            }
            const float a = -start / step, b = (1.f - start) / step;
            lo = std::max(lo, std::min(a, b));
            hi = std::min(hi, std::max(a, b));
        };
        keep(u0, dux);
        keep(v0, dvx);
        const int x0 = std::max(clip_.x, static_cast<int>(std::floor(lo)) - 1);
        const int x1 = std::min(clip_.x + clip_.width, static_cast<int>(std::ceil(hi)) + 1);
        std::uint32_t* d = Row(y);
        for (int x = x0; x < x1; ++x) {
            // Computed afresh from x instead of adding a step each time, so rounding errors do not
            // build up along the row.
            const float u = u0 + dux * static_cast<float>(x);
            const float v = v0 + dvx * static_cast<float>(x);
            if (!(u >= 0.f && u < 1.f && v >= 0.f && v < 1.f)) {
                continue;  // the range above is widened by a pixel against rounding
            }
            // Truncation picks the image pixel: u = 0.5 in a 16-pixel row gives 8. The min covers
            // a u just under 1 whose product rounds up to the width, which would index past the
            // row.
            const int ix = std::min(static_cast<int>(u * w), lastX);
            const int iy = std::min(static_cast<int>(v * h), lastY);
            const std::uint32_t p =
                pixels[static_cast<std::size_t>(iy) * stride + static_cast<std::size_t>(ix)];
            const std::uint32_t a = (p >> as) & 0xFFu;
            if (a == 255u) {
                d[x] = p;
            } else if (a != 0u) {
                d[x] = Over(p, d[x], 255u - a);
            }
        }
    }
}

}  // namespace engine
