// The passes with NEON, part of every aarch64 processor: 16 bytes an
// instruction. NEON has no instruction that gathers one bit a byte; four
// compares are weighted and added pairwise into the 64-bit mask instead.

#include "register/scan/passes.h"
#include "register/scan/scan.h"

#if defined(__aarch64__)

#include <arm_neon.h>

#include "register/scan/car_pass.h"
#include "register/scan/status_pass.h"
#include "register/scan/truck_pass.h"

namespace scan {
namespace {

struct neon_kernel {
  struct chunk {
    uint8x16_t part[4];
  };

  static uint8x16_t load16(const char* at) {
    return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at));
  }
  static chunk load(const char* at) {
    return {{load16(at), load16(at + 16), load16(at + 32), load16(at + 48)}};
  }

  // Four compares (all ones or zero a byte) as one mask, byte i to bit i.
  static mask bits(uint8x16_t a, uint8x16_t b, uint8x16_t c, uint8x16_t d) {
    static const std::uint8_t weights[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                             1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t weight = vld1q_u8(weights);
    const uint8x16_t ab = vpaddq_u8(vandq_u8(a, weight), vandq_u8(b, weight));
    const uint8x16_t cd = vpaddq_u8(vandq_u8(c, weight), vandq_u8(d, weight));
    const uint8x16_t abcd = vpaddq_u8(ab, cd);
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(abcd, abcd)), 0);
  }

  static uint8x16_t space16(uint8x16_t bytes) {
    return vorrq_u8(vceqq_u8(bytes, vdupq_n_u8(' ')),
                    vcleq_u8(vsubq_u8(bytes, vdupq_n_u8('\t')), vdupq_n_u8(4)));
  }
  static uint8x16_t digit16(uint8x16_t bytes) {
    return vcleq_u8(vsubq_u8(bytes, vdupq_n_u8('0')), vdupq_n_u8(9));
  }

  static mask equal(chunk c, char byte) {
    const uint8x16_t wanted = vdupq_n_u8(static_cast<std::uint8_t>(byte));
    return bits(vceqq_u8(c.part[0], wanted), vceqq_u8(c.part[1], wanted),
                vceqq_u8(c.part[2], wanted), vceqq_u8(c.part[3], wanted));
  }
  static mask spaces(chunk c) {
    return bits(space16(c.part[0]), space16(c.part[1]), space16(c.part[2]), space16(c.part[3]));
  }
  static mask up_to_blank(chunk c) {
    const uint8x16_t blank = vdupq_n_u8(' ');
    return bits(vcleq_u8(c.part[0], blank), vcleq_u8(c.part[1], blank), vcleq_u8(c.part[2], blank),
                vcleq_u8(c.part[3], blank));
  }
  static mask digits(chunk c) {
    return bits(digit16(c.part[0]), digit16(c.part[1]), digit16(c.part[2]), digit16(c.part[3]));
  }

  // The probes as a pass keeps them in registers: each byte in every byte
  // of a vector.
  struct probe_vectors {
    std::size_t offset[probe_count];
    uint8x16_t byte[probe_count];
  };
  static probe_vectors prepare(const probe_set& probes) {
    probe_vectors p{};
    for (int i = 0; i < probe_count; ++i) {
      p.offset[i] = probes.offset[i];
      p.byte[i] = vdupq_n_u8(static_cast<std::uint8_t>(probes.byte[i]));
    }
    return p;
  }
  static uint8x16_t probe_test(const char* at, const probe_vectors& p, int i) {
    return vceqq_u8(load16(at + p.offset[i]), p.byte[i]);
  }
  // Where both probes find their bytes.
  static uint8x16_t probe16(const char* at, const probe_vectors& p) {
    return vandq_u8(probe_test(at, p, 0), probe_test(at, p, 1));
  }
  static mask probe(const char* at, const probe_vectors& p) {
    return bits(probe16(at, p), probe16(at + 16, p), probe16(at + 32, p), probe16(at + 48, p));
  }

  // Records (pairs of status lines, truck records) shorter than this go
  // by words, longer ones by lines: finding a line's end costs about as
  // much as this many bytes of words.
  static constexpr std::size_t short_record = 256;

  static constexpr bool fast_deposit = false;
  static mask deposit(mask, mask) { return 0; }

  static mask prefix_xor(mask marks) { return prefix_xor_ladder(marks); }
};

}  // namespace
}  // namespace scan

std::uint64_t scan::line_feed_mask(const char* at) {
  return neon_kernel::equal(neon_kernel::load(at), '\n');
}

scan::pass_set scan::neon_passes() {
  return {pass_status_pairs<neon_kernel>, pass_car_records<neon_kernel>,
          pass_truck_records<neon_kernel>};
}

#endif
