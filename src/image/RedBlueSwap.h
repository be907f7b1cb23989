#ifndef MARTEN_REDBLUESWAP_H
#define MARTEN_REDBLUESWAP_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Whole-row conversions of blue, green, red(, alpha) pixels, as TGA and BMP
// files store them, to red, green, blue(, alpha); `out` and `in` must not
// overlap. Sixteen bytes at a time where SSE2 is there (every x86-64): a byte
// at a time is several times slower than copying.

inline void swapRedBlue24(uint8_t* out, const uint8_t* in, size_t pixels) {
    size_t i = 0;
#ifdef __SSE2__
    // Five pixels a step, from a 16-byte load that starts on a pixel: byte j
    // takes byte j + 2 (red), j (green) or j - 2 (blue). The 16th byte stored
    // is wrong and is written again by the next step, hence six pixels' room.
    const __m128i red = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1);
    const __m128i green = _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0);
    const __m128i blue = _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
    for (; i + 6 <= pixels; i += 5) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 3));
        const __m128i y = _mm_or_si128(_mm_and_si128(x, green),
                                       _mm_or_si128(_mm_and_si128(_mm_srli_si128(x, 2), red),
                                                    _mm_and_si128(_mm_slli_si128(x, 2), blue)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 3), y);
    }
#endif
    for (; i < pixels; ++i) {
        out[i * 3] = in[i * 3 + 2];
        out[i * 3 + 1] = in[i * 3 + 1];
        out[i * 3 + 2] = in[i * 3];
    }
}

inline void swapRedBlue32(uint8_t* out, const uint8_t* in, size_t pixels) {
    size_t i = 0;
#ifdef __SSE2__
    // Four pixels a step: green and alpha stay, the 16-bit halves of red and
    // blue trade places.
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    for (; i + 4 <= pixels; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 4));
        const __m128i redBlue = _mm_andnot_si128(greenAlpha, x);
        const __m128i swapped = _mm_shufflehi_epi16(_mm_shufflelo_epi16(redBlue, 0xb1), 0xb1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4),
                         _mm_or_si128(_mm_and_si128(x, greenAlpha), swapped));
    }
#endif
    for (; i < pixels; ++i) {
        out[i * 4] = in[i * 4 + 2];
        out[i * 4 + 1] = in[i * 4 + 1];
        out[i * 4 + 2] = in[i * 4];
        out[i * 4 + 3] = in[i * 4 + 3];
    }
}

#endif
