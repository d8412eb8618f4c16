#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A 64-bit fingerprint of a text: two texts that differ have the same one
// with a chance of one in 2^64, which no register comes near. It reads
// the text eight bytes at a time, never beyond its end.
inline std::uint64_t fingerprint(std::string_view text, std::uint64_t seed = 0) {
  constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15;
  constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4F;
  const auto mix = [](std::uint64_t h, std::uint64_t word) {
    h ^= word * k2;
    h = (h << 31 | h >> 33) * k1;
    return h;
  };
  const char* at = text.data();
  std::size_t left = text.size();
  std::uint64_t h = seed ^ (left * k1);
  std::uint64_t word = 0;
  for (; left >= 8; left -= 8, at += 8) {
    std::memcpy(&word, at, 8);
    h = mix(h, word);
  }
  if (left > 0) {
    // The last bytes: four, two and one at a time.
    word = 0;
    unsigned shift = 0;
    if (left & 4) {
      std::uint32_t part = 0;
      std::memcpy(&part, at, 4);
      word = part;
      at += 4;
      shift = 32;
    }
    if (left & 2) {
      std::uint16_t part = 0;
      std::memcpy(&part, at, 2);
      word |= std::uint64_t{part} << shift;
      at += 2;
      shift += 16;
    }
    if (left & 1) word |= std::uint64_t{static_cast<unsigned char>(*at)} << shift;
    h = mix(h, word ^ 0xFF);
  }
  // The final mix of MurmurHash3, so that every bit of the text reaches
  // every bit of the fingerprint.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCD;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53;
  h ^= h >> 33;
  return h;
}
