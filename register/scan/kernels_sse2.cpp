// The passes with SSE2, part of every x86-64 processor: 16 bytes an
// instruction.

#include "register/scan/passes.h"
#include "register/scan/scan.h"

#if defined(__x86_64__) || defined(_M_X64)

#include <emmintrin.h>

#include "register/scan/car_pass.h"
#include "register/scan/status_pass.h"
#include "register/scan/truck_pass.h"

namespace scan {
namespace {

struct sse2_kernel {
  struct chunk {
    __m128i part[4];
  };

  static __m128i load16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
  static chunk load(const char* at) {
    return {{load16(at), load16(at + 16), load16(at + 32), load16(at + 48)}};
  }

  static mask bits(__m128i a, __m128i b, __m128i c, __m128i d) {
    const auto part = [](__m128i bytes) {
      return mask{static_cast<std::uint16_t>(_mm_movemask_epi8(bytes))};
    };
    return part(a) | part(b) << 16 | part(c) << 32 | part(d) << 48;
  }

  // Bytes b with first <= b <= first + span, as unsigned bytes, in two
  // instructions: moved so that the range's bytes are the smallest signed
  // bytes, they are those below the one after it.
  static __m128i in_range(__m128i bytes, char first, char span) {
    const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - first)));
    return _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(0x80 + span + 1)), moved);
  }
  static __m128i space16(__m128i bytes) {
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), in_range(bytes, '\t', 4));
  }
  static __m128i digit16(__m128i bytes) { return in_range(bytes, '0', 9); }
  static __m128i up_to_blank16(__m128i bytes) {
    return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
  }

  static mask equal(chunk c, char byte) {
    const __m128i wanted = _mm_set1_epi8(byte);
    return bits(_mm_cmpeq_epi8(c.part[0], wanted), _mm_cmpeq_epi8(c.part[1], wanted),
                _mm_cmpeq_epi8(c.part[2], wanted), _mm_cmpeq_epi8(c.part[3], wanted));
  }
  static mask spaces(chunk c) {
    return bits(space16(c.part[0]), space16(c.part[1]), space16(c.part[2]), space16(c.part[3]));
  }
  static mask up_to_blank(chunk c) {
    return bits(up_to_blank16(c.part[0]), up_to_blank16(c.part[1]), up_to_blank16(c.part[2]),
                up_to_blank16(c.part[3]));
  }
  static mask digits(chunk c) {
    return bits(digit16(c.part[0]), digit16(c.part[1]), digit16(c.part[2]), digit16(c.part[3]));
  }

  // The probes as a pass keeps them in registers: each byte in every byte
  // of a vector.
  struct probe_vectors {
    std::size_t offset[probe_count];
    __m128i byte[probe_count];
  };
  static probe_vectors prepare(const probe_set& probes) {
    probe_vectors p{};
    for (int i = 0; i < probe_count; ++i) {
      p.offset[i] = probes.offset[i];
      p.byte[i] = _mm_set1_epi8(probes.byte[i]);
    }
    return p;
  }
  static __m128i probe_test(const char* at, const probe_vectors& p, int i) {
    return _mm_cmpeq_epi8(load16(at + p.offset[i]), p.byte[i]);
  }
  // Where both probes find their bytes.
  static __m128i probe16(const char* at, const probe_vectors& p) {
    return _mm_and_si128(probe_test(at, p, 0), probe_test(at, p, 1));
  }
  static mask probe(const char* at, const probe_vectors& p) {
    return bits(probe16(at, p), probe16(at + 16, p), probe16(at + 32, p), probe16(at + 48, p));
  }

  // Records (pairs of status lines, truck records) shorter than this go
  // by words, longer ones by lines: finding a line's end costs about as
  // much as this many bytes of words.
  static constexpr std::size_t short_record = 192;

  static constexpr bool fast_deposit = false;
  static mask deposit(mask, mask) { return 0; }

  static mask prefix_xor(mask marks) { return prefix_xor_ladder(marks); }
};

}  // namespace
}  // namespace scan

std::uint64_t scan::line_feed_mask(const char* at) {
  return sse2_kernel::equal(sse2_kernel::load(at), '\n');
}

scan::pass_set scan::sse2_passes() {
  return {pass_status_pairs<sse2_kernel>, pass_car_records<sse2_kernel>,
          pass_truck_records<sse2_kernel>};
}

#endif
