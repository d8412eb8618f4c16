#include "register/ascii_units.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace {

static_assert(units_per_group == 16, "a group is two vectors of eight units");

// One group of units at `in`: their bytes written to `out` (16 of them,
// right for the units of the ASCII range), and how many units at its start
// are of the ASCII range, 16 when all.
#if defined(__x86_64__) || defined(_M_X64)
std::size_t narrow_group(const unsigned char* in, char* out, bool little) {
  __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
  if (!little) {
    first = _mm_or_si128(_mm_slli_epi16(first, 8), _mm_srli_epi16(first, 8));
    second = _mm_or_si128(_mm_slli_epi16(second, 8), _mm_srli_epi16(second, 8));
  }
  // A unit of the ASCII range leaves nothing when 7F is taken from it,
  // without going below zero.
  const __m128i ascii_limit = _mm_set1_epi16(0x7F);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ascii_first = _mm_cmpeq_epi16(_mm_subs_epu16(first, ascii_limit), zero);
  const __m128i ascii_second = _mm_cmpeq_epi16(_mm_subs_epu16(second, ascii_limit), zero);
  const auto ascii = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_packs_epi16(ascii_first, ascii_second)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
  return static_cast<std::size_t>(std::countr_one(ascii));
}
#elif defined(__aarch64__)
std::size_t narrow_group(const unsigned char* in, char* out, bool little) {
  uint8x16_t first_bytes = vld1q_u8(in);
  uint8x16_t second_bytes = vld1q_u8(in + 16);
  if (!little) {
    first_bytes = vrev16q_u8(first_bytes);
    second_bytes = vrev16q_u8(second_bytes);
  }
  const uint16x8_t first = vreinterpretq_u16_u8(first_bytes);
  const uint16x8_t second = vreinterpretq_u16_u8(second_bytes);
  const uint16x8_t ascii_limit = vdupq_n_u16(0x7F);
  // A byte of all ones for each unit of the ASCII range.
  const uint8x16_t ascii = vcombine_u8(vmovn_u16(vcleq_u16(first, ascii_limit)),
                                       vmovn_u16(vcleq_u16(second, ascii_limit)));
  vst1q_u8(reinterpret_cast<std::uint8_t*>(out), vcombine_u8(vmovn_u16(first), vmovn_u16(second)));
  const std::uint64_t low = vgetq_lane_u64(vreinterpretq_u64_u8(ascii), 0);
  const std::uint64_t high = vgetq_lane_u64(vreinterpretq_u64_u8(ascii), 1);
  if (low != ~std::uint64_t{0}) return static_cast<std::size_t>(std::countr_one(low)) / 8;
  return 8 + static_cast<std::size_t>(std::countr_one(high)) / 8;
}
#else
std::size_t narrow_group(const unsigned char* in, char* out, bool little) {
  for (std::size_t i = 0; i < units_per_group; ++i) {
    const unsigned unit = little ? in[2 * i] | in[2 * i + 1] << 8 : in[2 * i] << 8 | in[2 * i + 1];
    if (unit > 0x7F) return i;
    out[i] = static_cast<char>(unit);
  }
  return units_per_group;
}
#endif

}  // namespace

std::size_t narrow_ascii_units(const unsigned char* in, std::size_t units, char* out,
                               std::size_t room, bool little) {
  std::size_t narrowed = 0;
  while (units - narrowed >= units_per_group && room - narrowed >= units_per_group) {
    const std::size_t ascii = narrow_group(in + 2 * narrowed, out + narrowed, little);
    narrowed += ascii;
    if (ascii < units_per_group) break;
  }
  return narrowed;
}
