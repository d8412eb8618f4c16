// The passes with AVX2: 32 bytes an instruction, and the carry-less
// multiply for prefix parities. Chosen at run time where the processor has
// them.

#include "register/scan/passes.h"

#if defined(__x86_64__) || defined(_M_X64)

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,pclmul,bmi,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,pclmul,bmi,popcnt")
#endif

#include "register/scan/car_pass.h"
#include "register/scan/status_pass.h"
#include "register/scan/truck_pass.h"

namespace scan {
namespace {

struct avx2_kernel {
  struct chunk {
    __m256i low;
    __m256i high;
  };

  static __m256i load32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  static chunk load(const char* at) { return {load32(at), load32(at + 32)}; }

  static mask bits(__m256i low, __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           mask{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
  }

  // White space in two instructions: each of its bytes has a low half of
  // its own (0x20 0, tab to carriage return 9 to D), so a table looked up
  // by a byte's low half gives back the byte itself only for white space.
  // A byte with its top bit set looks up 0, which it is not.
  static __m256i space32(__m256i bytes) {
    const __m256i table = _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f',
                                           '\r', 0, 0, ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n',
                                           '\v', '\f', '\r', 0, 0);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes);
  }

  static mask equal(chunk c, char byte) {
    const __m256i wanted = _mm256_set1_epi8(byte);
    return bits(_mm256_cmpeq_epi8(c.low, wanted), _mm256_cmpeq_epi8(c.high, wanted));
  }
  static mask spaces(chunk c) { return bits(space32(c.low), space32(c.high)); }
  static __m256i up_to_blank32(__m256i bytes) {
    return _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(' ')), bytes);
  }
  static mask up_to_blank(chunk c) { return bits(up_to_blank32(c.low), up_to_blank32(c.high)); }
  // Digits in two instructions: moved so that '0' .. '9' are the ten
  // smallest signed bytes, they are those below the eleventh.
  static __m256i digit32(__m256i bytes) {
    const __m256i moved = _mm256_add_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80 - '0')));
    return _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0x80 + 10)), moved);
  }
  static mask digits(chunk c) { return bits(digit32(c.low), digit32(c.high)); }

  // The probes as a pass keeps them in registers: each byte in every byte
  // of a vector.
  struct probe_vectors {
    std::size_t offset[probe_count];
    __m256i byte[probe_count];
  };
  static probe_vectors prepare(const probe_set& probes) {
    probe_vectors p{};
    for (int i = 0; i < probe_count; ++i) {
      p.offset[i] = probes.offset[i];
      p.byte[i] = _mm256_set1_epi8(probes.byte[i]);
    }
    return p;
  }
  static __m256i probe_test(const char* at, const probe_vectors& p, int i) {
    return _mm256_cmpeq_epi8(load32(at + p.offset[i]), p.byte[i]);
  }
  // Where both probes find their bytes.
  static __m256i probe32(const char* at, const probe_vectors& p) {
    return _mm256_and_si256(probe_test(at, p, 0), probe_test(at, p, 1));
  }
  static mask probe(const char* at, const probe_vectors& p) {
    return bits(probe32(at, p), probe32(at + 32, p));
  }

  // Records (pairs of status lines, truck records) shorter than this go
  // by words, longer ones by lines: finding a line's end costs about as
  // much as this many bytes of words.
  static constexpr std::size_t short_record = 320;

  static constexpr bool fast_deposit = false;
  static mask deposit(mask, mask) { return 0; }

  static mask prefix_xor(mask marks) {
    const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(marks)),
                                                 _mm_set1_epi8(-1), 0);
    return static_cast<mask>(_mm_cvtsi128_si64(product));
  }
};

}  // namespace
}  // namespace scan

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

scan::pass_set scan::avx2_passes() {
  return {pass_status_pairs<avx2_kernel>, pass_car_records<avx2_kernel>,
          pass_truck_records<avx2_kernel>};
}

#endif
