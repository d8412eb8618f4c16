// look_alone FILE: reads FILE in blocks of 256 KiB, as read_alone does, and
// looks at every byte of each block once, folding the block's 64-byte
// lines together with the widest vectors the processor has: the least
// that any scan which looks at every byte costs, and so how much of a
// lookup's time over reading alone no pass can avoid.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t block_size = 256 * 1024;

// Each fold takes the block's whole 64-byte lines; main folds the rest.
std::uint64_t fold_plain(const char* block, std::size_t size) {
  std::uint64_t folded = 0;
  for (std::size_t i = 0; i + 8 <= size / 64 * 64; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, block + i, sizeof word);
    folded ^= word;
  }
  return folded;
}

#if defined(__x86_64__)
[[gnu::target("avx512f")]] std::uint64_t fold_avx512(const char* block, std::size_t size) {
  __m512i folded = _mm512_setzero_si512();
  for (std::size_t i = 0; i + 64 <= size; i += 64) {
    folded = _mm512_xor_si512(folded, _mm512_load_si512(block + i));
  }
  alignas(64) std::uint64_t lanes[8];
  _mm512_store_si512(lanes, folded);
  return lanes[0];
}

[[gnu::target("avx2")]] std::uint64_t fold_avx2(const char* block, std::size_t size) {
  __m256i folded = _mm256_setzero_si256();
  for (std::size_t i = 0; i + 64 <= size; i += 64) {
    const auto* line = reinterpret_cast<const __m256i*>(block + i);
    folded = _mm256_xor_si256(folded, _mm256_xor_si256(_mm256_load_si256(line),
                                                       _mm256_load_si256(line + 1)));
  }
  alignas(32) std::uint64_t lanes[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), folded);
  return lanes[0];
}
#endif

using fold_fn = std::uint64_t (*)(const char*, std::size_t);

fold_fn widest_fold() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return fold_avx512;
  if (__builtin_cpu_supports("avx2")) return fold_avx2;
#endif
  return fold_plain;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: look_alone FILE\n", stderr);
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 2;
  }
  const fold_fn fold = widest_fold();
  alignas(64) static char block[block_size];
  std::uint64_t folded = 0;
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got <= 0) break;
    const auto size = static_cast<std::size_t>(got);
    folded ^= fold(block, size);
    for (std::size_t i = size / 64 * 64; i < size; ++i) {
      folded += static_cast<unsigned char>(block[i]);
    }
  }
  close(fd);
  // The fold decides the exit status, so that no compiler drops the look.
  return folded == 1 ? 1 : 0;
}
