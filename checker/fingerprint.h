#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A 64-bit fingerprint of a text: two texts that differ have the same one
// with a chance of one in 2^64, which no register comes near.
//
// It can be taken in pieces, as a line streams by block after block: the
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

  std::uint64_t value() const {
    std::uint64_t h = h_;
    if (held_ > 0) {
      std::uint64_t last = 0;
      for (std::size_t i = 0; i < held_; ++i) {
        last |= std::uint64_t{static_cast<unsigned char>(word_[i])} << (8 * i);
      }
      h = mix(h, last ^ 0xFF);
    }
    h ^= length_ * k1;
    // The final mix of MurmurHash3, so that every bit of the text reaches
    // every bit of the fingerprint.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCD;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53;
    h ^= h >> 33;
    return h;
  }

 private:
  static constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15;
  static constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4F;

  static std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h ^= word * k2;
    return (h << 31 | h >> 33) * k1;
  }
  void mix_word(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    h_ = mix(h_, word);
  }

  std::uint64_t h_;
  std::uint64_t length_ = 0;
  char word_[8] = {};
  std::size_t held_ = 0;
};

inline std::uint64_t fingerprint(std::string_view text, std::uint64_t seed = 0) {
  fingerprinter whole(seed);
  whole.add(text);
  return whole.value();
}
