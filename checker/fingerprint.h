#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "fingerprints take words little-endian");

// A 64-bit fingerprint of a text: two texts that differ have the same one
// with a chance of one in 2^64, which no register comes near.

namespace fingerprint_parts {
constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15;
constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4F;
inline std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
  h ^= word * k2;
  return (h << 31 | h >> 33) * k1;
}
inline std::uint64_t finish(std::uint64_t h, std::uint64_t length) {
  h ^= length * k1;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCD;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53;
  h ^= h >> 33;
  return h;
}
// Up to seven bytes as the low ones of a word.
inline std::uint64_t tail(const char* at, std::size_t size) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < size; ++i) word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  return word;
}
}  // namespace fingerprint_parts

// The fingerprint of a text held whole: the same as a fingerprinter's fed
// it in any pieces.
inline std::uint64_t fingerprint(std::string_view text, std::uint64_t seed = 0) {
  using namespace fingerprint_parts;
  const char* at = text.data();
  std::size_t left = text.size();
  std::uint64_t h = seed;
  for (; left >= 8; left -= 8, at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    h = mix(h, word);
  }
  if (left > 0) h = mix(h, tail(at, left) ^ 0xFF);
  return finish(h, text.size());
}

// A fingerprint taken in pieces, as a line streams by block after block: the
// pieces' fingerprint is the whole text's, however the text was cut. The
// length goes in at the end, so nothing need be known of the text ahead.
class fingerprinter {
 public:
  explicit fingerprinter(std::uint64_t seed = 0) : h_(seed) {}

  void add(std::string_view text) {
    const char* at = text.data();
    std::size_t left = text.size();
    length_ += left;
    if (held_ > 0) {
      const std::size_t taken = left < 8 - held_ ? left : 8 - held_;
      std::memcpy(word_ + held_, at, taken);
      held_ += taken;
      at += taken;
      left -= taken;
      if (held_ < 8) return;
      mix_word(word_);
      held_ = 0;
    }
    for (; left >= 8; left -= 8, at += 8) mix_word(at);
    std::memcpy(word_, at, left);
    held_ = left;
  }
  void add(char c) { add(std::string_view(&c, 1)); }

  std::uint64_t value() const;

 private:
  void mix_word(const char* at);

  std::uint64_t h_;
  std::uint64_t length_ = 0;
  char word_[8] = {};
  std::size_t held_ = 0;
};

inline void fingerprinter::mix_word(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, 8);
  h_ = fingerprint_parts::mix(h_, word);
}

inline std::uint64_t fingerprinter::value() const {
  std::uint64_t h = h_;
  // The last bytes as the low ones of a word; the final mix of MurmurHash3
  // then takes every bit of the text to every bit of the fingerprint.
  if (held_ > 0) h = fingerprint_parts::mix(h, fingerprint_parts::tail(word_, held_) ^ 0xFF);
  return fingerprint_parts::finish(h, length_);
}
