// The passes with AVX-512 (its byte and word instructions): 64 bytes an
// instruction, each compare giving its 64-bit mask at once, and the
// carry-less multiply for prefix parities. Chosen at run time where the
// processor has them.

#include "register/scan/passes.h"

#if defined(__x86_64__) || defined(_M_X64)

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,pclmul,bmi,bmi2,popcnt"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,pclmul,bmi,bmi2,popcnt")
#endif

#include "register/scan/car_pass.h"
#include "register/scan/status_pass.h"
#include "register/scan/truck_pass.h"

namespace scan {
namespace {

struct avx512_kernel {
  using chunk = __m512i;

  static chunk load(const char* at) { return _mm512_loadu_epi8(at); }

  static mask equal(chunk c, char byte) {
    return _mm512_cmpeq_epi8_mask(c, _mm512_set1_epi8(byte));
  }
  static mask spaces(chunk c) {
    return _kor_mask64(_mm512_cmpeq_epi8_mask(c, _mm512_set1_epi8(' ')),
                       _mm512_cmple_epu8_mask(_mm512_sub_epi8(c, _mm512_set1_epi8('\t')),
                                              _mm512_set1_epi8(4)));
  }
  static mask up_to_blank(chunk c) { return _mm512_cmple_epu8_mask(c, _mm512_set1_epi8(' ')); }
  static mask digits(chunk c) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(c, _mm512_set1_epi8('0')), _mm512_set1_epi8(9));
  }

  // The probes as a pass keeps them in registers: each byte in every byte
  // of a vector.
  struct probe_vectors {
    std::size_t offset[probe_count];
    __m512i byte[probe_count];
  };
  static probe_vectors prepare(const probe_set& probes) {
    probe_vectors p{};
    for (int i = 0; i < probe_count; ++i) {
      p.offset[i] = probes.offset[i];
      p.byte[i] = _mm512_set1_epi8(probes.byte[i]);
    }
    return p;
  }
  // Where both probes find their bytes: the second compare only where the
  // first matched.
  static mask probe(const char* at, const probe_vectors& p) {
    const __mmask64 first = _mm512_cmpeq_epi8_mask(load(at + p.offset[0]), p.byte[0]);
    return _mm512_mask_cmpeq_epi8_mask(first, load(at + p.offset[1]), p.byte[1]);
  }

  // Records (pairs of status lines, truck records) shorter than this go
  // by words, longer ones by lines: finding a line's end costs about as
  // much as this many bytes of words.
  static constexpr std::size_t short_record = 512;

  // Deposits the low bits of `bits` into the set bits of `into`, in order.
  static constexpr bool fast_deposit = true;
  static mask deposit(mask bits, mask into) { return _pdep_u64(bits, into); }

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

scan::pass_set scan::avx512_passes() {
  return {pass_status_pairs<avx512_kernel>, pass_car_records<avx512_kernel>,
          pass_truck_records<avx512_kernel>};
}

#endif
