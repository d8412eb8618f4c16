#include "register/ascii_units.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

// Units are loaded as little-endian 16-bit lanes. A unit of the ASCII
// range then has no bit of `beyond_ascii` set: 0xFF80 for little-endian
// units, 0x80FF for big-endian ones, whose value stands in the lane's high
// byte, which a shift by eight brings down.

namespace {

static_assert(units_per_group == 16, "a group is two vectors of eight units");
constexpr unsigned whole_group = (1u << units_per_group) - 1;
constexpr std::uint16_t beyond_ascii_little = 0xFF80;
constexpr std::uint16_t beyond_ascii_big = 0x80FF;

#if defined(__x86_64__) || defined(_M_X64)
struct units_of {
  __m128i beyond_ascii;
  bool little;

  __m128i load(const unsigned char* at) const {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
  // Eight units' bytes, right for those of the ASCII range.
  __m128i value(__m128i units) const { return little ? units : _mm_srli_epi16(units, 8); }
  void store(char* out, __m128i first, __m128i second) const {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(value(first), value(second)));
  }

  // Two groups: their bytes written, and whether all are of the ASCII
  // range, told by one test of all their units together.
  bool two_groups(const unsigned char* in, char* out) const {
    const __m128i a = load(in);
    const __m128i b = load(in + 16);
    const __m128i c = load(in + 32);
    const __m128i d = load(in + 48);
    store(out, a, b);
    store(out + 16, c, d);
    const __m128i beyond = _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)),
                                         beyond_ascii);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())) == 0xFFFF;
  }

  // One group: its bytes written, and which units are of the ASCII range,
  // bit i for unit i.
  unsigned group(const unsigned char* in, char* out) const {
    const __m128i first = load(in);
    const __m128i second = load(in + 16);
    store(out, first, second);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ascii_first = _mm_cmpeq_epi16(_mm_and_si128(first, beyond_ascii), zero);
    const __m128i ascii_second = _mm_cmpeq_epi16(_mm_and_si128(second, beyond_ascii), zero);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ascii_first, ascii_second)));
  }
};

units_of units_in(bool little) {
  return {_mm_set1_epi16(static_cast<short>(little ? beyond_ascii_little : beyond_ascii_big)),
          little};
}
#elif defined(__aarch64__)
struct units_of {
  uint16x8_t beyond_ascii;
  bool little;

  uint16x8_t load(const unsigned char* at) const {
    return vreinterpretq_u16_u8(vld1q_u8(at));
  }
  uint8x8_t value(uint16x8_t units) const {
    return little ? vmovn_u16(units) : vshrn_n_u16(units, 8);
  }
  void store(char* out, uint16x8_t first, uint16x8_t second) const {
    vst1q_u8(reinterpret_cast<std::uint8_t*>(out), vcombine_u8(value(first), value(second)));
  }

  bool two_groups(const unsigned char* in, char* out) const {
    const uint16x8_t a = load(in);
    const uint16x8_t b = load(in + 16);
    const uint16x8_t c = load(in + 32);
    const uint16x8_t d = load(in + 48);
    store(out, a, b);
    store(out + 16, c, d);
    return vmaxvq_u16(vandq_u16(vorrq_u16(vorrq_u16(a, b), vorrq_u16(c, d)), beyond_ascii)) == 0;
  }

  unsigned group(const unsigned char* in, char* out) const {
    const uint16x8_t first = load(in);
    const uint16x8_t second = load(in + 16);
    store(out, first, second);
    // A byte of all ones for each unit of the ASCII range, then one bit a
    // unit: the bytes weighted and added pairwise.
    const uint8x16_t ascii = vcombine_u8(vmovn_u16(vceqzq_u16(vandq_u16(first, beyond_ascii))),
                                         vmovn_u16(vceqzq_u16(vandq_u16(second, beyond_ascii))));
    static const std::uint8_t weights[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                             1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t weighted = vandq_u8(ascii, vld1q_u8(weights));
    const uint8x16_t sums = vpaddq_u8(vpaddq_u8(vpaddq_u8(weighted, weighted), weighted), weighted);
    return vgetq_lane_u16(vreinterpretq_u16_u8(sums), 0);
  }
};

units_of units_in(bool little) {
  return {vdupq_n_u16(little ? beyond_ascii_little : beyond_ascii_big), little};
}
#else
struct units_of {
  bool little;

  unsigned group(const unsigned char* in, char* out) const {
    unsigned ascii = 0;
    for (unsigned i = 0; i < units_per_group; ++i) {
      const unsigned unit = little ? in[2 * i] | in[2 * i + 1] << 8 : in[2 * i] << 8 | in[2 * i + 1];
      ascii |= unsigned{unit <= 0x7F} << i;
      out[i] = static_cast<char>(unit);
    }
    return ascii;
  }
  bool two_groups(const unsigned char* in, char* out) const {
    return (group(in, out) & group(in + 32, out + 16)) == whole_group;
  }
};

units_of units_in(bool little) { return {little}; }
#endif

}  // namespace

std::size_t narrow_ascii_units(const unsigned char* in, std::size_t units, char* out,
                               std::size_t room, bool little) {
  const units_of of = units_in(little);
  std::size_t narrowed = 0;
  // Two groups at a time while all is of the ASCII range: the next loads
  // wait for nothing of these.
  while (units - narrowed >= 2 * units_per_group && room - narrowed >= 2 * units_per_group &&
         of.two_groups(in + 2 * narrowed, out + narrowed)) {
    narrowed += 2 * units_per_group;
  }
  // Then a group at a time, up to the first unit beyond the range.
  while (units - narrowed >= units_per_group && room - narrowed >= units_per_group) {
    const unsigned ascii = of.group(in + 2 * narrowed, out + narrowed);
    if (ascii != whole_group) return narrowed + static_cast<std::size_t>(std::countr_one(ascii));
    narrowed += units_per_group;
  }
  return narrowed;
}
