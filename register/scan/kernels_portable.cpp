// The passes in plain C++ for any processor: eight bytes at a time in a
// 64-bit word, each byte's test turned into its top bit with carry-free
// arithmetic.

#include "register/scan/car_pass.h"
#include "register/scan/passes.h"
#include "register/scan/scan.h"
#include "register/scan/status_pass.h"
#include "register/scan/truck_pass.h"

namespace scan {
namespace {

struct portable_kernel {
  using word = std::uint64_t;
  struct chunk {
    word part[8];
  };

  static constexpr word ones = 0x0101010101010101;
  static constexpr word low7 = 0x7f7f7f7f7f7f7f7f;
  static constexpr word tops = 0x8080808080808080;

  // Eight bytes as a word whose lowest byte is the first in memory.
  static word load_word(const char* at) {
    const word bytes = load8(at);
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(bytes);
    return bytes;
  }
  static chunk load(const char* at) {
    chunk c{};
    for (int i = 0; i < 8; ++i) c.part[i] = load_word(at + 8 * i);
    return c;
  }

  // The top bit of each byte that equals `byte`.
  static word tops_zero(word bytes) { return ~(((bytes & low7) + low7) | bytes | low7); }
  static word tops_equal(word bytes, char byte) {
    return tops_zero(bytes ^ (ones * static_cast<unsigned char>(byte)));
  }
  // The top bit of each byte at least `least` (1 to 128).
  static word tops_at_least(word bytes, unsigned least) {
    return (((bytes & low7) + ones * (128 - least)) | bytes) & tops;
  }
  static word tops_space(word bytes) {
    return tops_equal(bytes, ' ') | (tops_at_least(bytes, '\t') & ~tops_at_least(bytes, '\r' + 1));
  }
  static word tops_digit(word bytes) {
    return tops_at_least(bytes, '0') & ~tops_at_least(bytes, '9' + 1);
  }

  // The eight top bits as the bits 0 .. 7 of a mask.
  static mask gather(word top_bits) { return ((top_bits >> 7) * 0x0102040810204080) >> 56; }

  // A chunk's mask from a test that sets the top bit of each byte it takes.
  template <class test>
  static mask gathered(chunk c, test tops_of) {
    mask bits = 0;
    for (int i = 0; i < 8; ++i) bits |= gather(tops_of(c.part[i])) << (8 * i);
    return bits;
  }
  static mask equal(chunk c, char byte) {
    return gathered(c, [byte](word bytes) { return tops_equal(bytes, byte); });
  }
  static mask spaces(chunk c) { return gathered(c, tops_space); }
  static mask up_to_blank(chunk c) {
    return gathered(c, [](word bytes) { return ~tops_at_least(bytes, ' ' + 1) & tops; });
  }
  static mask digits(chunk c) { return gathered(c, tops_digit); }

  // The probes as a pass keeps them in registers: each byte in every byte
  // of a word.
  struct probe_vectors {
    std::size_t offset[probe_count];
    word byte[probe_count];
  };
  static probe_vectors prepare(const probe_set& probes) {
    probe_vectors p{};
    for (int i = 0; i < probe_count; ++i) {
      p.offset[i] = probes.offset[i];
      p.byte[i] = ones * static_cast<unsigned char>(probes.byte[i]);
    }
    return p;
  }
  static word probe_test(const char* at, const probe_vectors& p, int i) {
    return tops_zero(load_word(at + p.offset[i]) ^ p.byte[i]);
  }
  // Where both probes find their bytes.
  static mask probe(const char* at, const probe_vectors& p) {
    mask bits = 0;
    for (int i = 0; i < 8; ++i) {
      const char* part = at + 8 * i;
      bits |= gather(probe_test(part, p, 0) & probe_test(part, p, 1)) << (8 * i);
    }
    return bits;
  }

  // Records (pairs of status lines, truck records) shorter than this go
  // by words, longer ones by lines: finding a line's end costs about as
  // much as this many bytes of words.
  static constexpr std::size_t short_record = 64;

  static constexpr bool fast_deposit = false;
  static mask deposit(mask, mask) { return 0; }

  static mask prefix_xor(mask marks) { return prefix_xor_ladder(marks); }
};

}  // namespace
}  // namespace scan

scan::pass_set scan::portable_passes() {
  return {pass_status_pairs<portable_kernel>, pass_car_records<portable_kernel>,
          pass_truck_records<portable_kernel>};
}

#if !defined(__x86_64__) && !defined(_M_X64) && !defined(__aarch64__)
std::uint64_t scan::line_feed_mask(const char* at) {
  return portable_kernel::equal(portable_kernel::load(at), '\n');
}
#endif
