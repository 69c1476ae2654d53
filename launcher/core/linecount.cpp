#include "launcher/core/linecount.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace launcher {

namespace {

#if defined(__SSE2__)

// The sum of the sixteen byte counters in `counters`.
qint64 sumBytes(__m128i counters)
{
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return qint64(_mm_cvtsi128_si32(sums)) + qint64(_mm_extract_epi16(sums, 4));
}

#endif

} // namespace

void LineEndCounter::feed(const char* bytes, qint64 size)
{
    if (size <= 0)
        return;
    if (m_lastWasCr && bytes[0] == '\n')
        ++m_pairs;
    qint64 i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time (elsewhere the plain loop below does all); a pair is a CR here and a
    // LF one byte further on, so the loop stops while the byte after its sixteen is still in the
    // buffer.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (i + 17 <= size) {
        __m128i lfs = _mm_setzero_si128();
        __m128i crs = _mm_setzero_si128();
        __m128i pairs = _mm_setzero_si128();
        // Byte counters overflow after 255 rounds.
        for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
            const __m128i isCr = _mm_cmpeq_epi8(here, cr);
            lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(here, lf));
            crs = _mm_sub_epi8(crs, isCr);
            pairs = _mm_sub_epi8(pairs, _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf)));
        }
        m_lf += sumBytes(lfs);
        m_cr += sumBytes(crs);
        m_pairs += sumBytes(pairs);
    }
#endif
    for (; i < size; ++i) {
        if (bytes[i] == '\n') {
            ++m_lf;
        } else if (bytes[i] == '\r') {
            ++m_cr;
            if (i + 1 < size && bytes[i + 1] == '\n')
                ++m_pairs;
        }
    }
    m_lastWasCr = bytes[size - 1] == '\r';
}

} // namespace launcher
