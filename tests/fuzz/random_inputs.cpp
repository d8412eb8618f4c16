// A driver for the fuzz targets where libFuzzer is not at hand (the ARM
// cross build, run under an emulator): it runs the seeds, then random
// changes of them for a given time, with no coverage guidance. The changes
// are libFuzzer's simplest ones: bytes changed, put in or taken out, the
// dictionary's pieces put in, slices copied, two inputs spliced.
//
//   <target>_fuzz SECONDS DICTIONARY SEED_DIR [ARTIFACT_PREFIX]
//
// An input that makes the target abort or crash is written to
// ARTIFACT_PREFIX followed by "crash" before the process ends.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Inputs as long as libFuzzer's: 4096 bytes, or the longest seed. The pool
// of inputs to change grows with the seeds.
std::size_t longest_input = 4096;
constexpr std::size_t pool_per_seed = 64;
constexpr std::size_t smallest_pool = 1024;

// What the crash handler writes: set before each run.
std::string current_input;
std::string artifact_path;

void write_artifact(int signal_number) {
  const int fd = open(artifact_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    const char* at = current_input.data();
    std::size_t left = current_input.size();
    while (left > 0) {
      const ssize_t written = write(fd, at, left);
      if (written <= 0) break;
      at += written;
      left -= static_cast<std::size_t>(written);
    }
    close(fd);
  }
  static const char note[] = "random_inputs: the failing input is in the artifact file\n";
  [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, note, sizeof note - 1);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The pieces of a libFuzzer dictionary: one quoted string a line, with
// \xNN, \\ and \" escapes; # starts a comment.
std::vector<std::string> read_dictionary(const std::filesystem::path& path) {
  std::vector<std::string> pieces;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    const auto first = line.find('"');
    const auto last = line.rfind('"');
    if (line.empty() || line[0] == '#' || first == std::string::npos || last <= first) continue;
    std::string piece;
    for (std::size_t i = first + 1; i < last; ++i) {
      if (line[i] != '\\' || i + 1 >= last) {
        piece += line[i];
      } else if (line[i + 1] == 'x' && i + 3 < last && hex_value(line[i + 2]) >= 0 &&
                 hex_value(line[i + 3]) >= 0) {
        piece += static_cast<char>(hex_value(line[i + 2]) * 16 + hex_value(line[i + 3]));
        i += 3;
      } else {
        piece += line[++i];
      }
    }
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

class mutator {
 public:
  mutator(std::vector<std::string> dictionary, std::uint64_t seed)
      : dictionary_(std::move(dictionary)), random_(seed) {}

  // One to five random changes of `input`, `other` to splice with.
  std::string changed(std::string input, const std::string& other) {
    const std::size_t changes = 1 + below(5);
    for (std::size_t i = 0; i < changes; ++i) change(input, other);
    if (input.size() > longest_input) input.resize(longest_input);
    return input;
  }

  std::size_t below(std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::size_t>(random_() % bound);
  }

 private:
  char any_byte() {
    // Half of them the bytes that records are made of.
    static const char telling[] = "\n\r \t0123456789ABon+-,";
    return below(2) == 0 ? telling[below(sizeof telling - 1)] : static_cast<char>(random_());
  }
  const std::string& any_piece() { return dictionary_[below(dictionary_.size())]; }

  void change(std::string& input, const std::string& other) {
    const std::size_t at = below(input.size() + 1);
    switch (below(dictionary_.empty() ? 5 : 7)) {
      case 0:
        if (at < input.size()) input[at] = any_byte();
        break;
      case 1:
        input.insert(at, 1, any_byte());
        break;
      case 2:
        input.erase(at, 1 + below(8));
        break;
      case 3: {  // a slice of the input copied elsewhere in it
        const std::size_t from = below(input.size() + 1);
        const std::string slice = input.substr(from, 1 + below(64));
        input.insert(below(input.size() + 1), slice);
        break;
      }
      case 4:  // the start of this input, the rest of another
        input = input.substr(0, at) + other.substr(below(other.size() + 1));
        break;
      case 5:
        input.insert(at, any_piece());
        break;
      default: {
        const std::string& piece = any_piece();
        input.replace(at, piece.size(), piece);
        break;
      }
    }
  }

  std::vector<std::string> dictionary_;
  std::mt19937_64 random_;
};

void run(const std::string& input) {
  current_input = input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SECONDS DICTIONARY SEED_DIR [ARTIFACT_PREFIX]\n", argv[0]);
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  artifact_path = std::filesystem::absolute(std::string(argc > 4 ? argv[4] : "") + "crash").string();
  std::signal(SIGABRT, write_artifact);
  std::signal(SIGSEGV, write_artifact);
  std::signal(SIGBUS, write_artifact);

  std::vector<std::string> pool;
  for (const auto& entry : std::filesystem::directory_iterator(argv[3])) {
    if (entry.is_regular_file()) pool.push_back(read_file(entry.path()));
  }
  if (pool.empty()) pool.emplace_back();
  const std::size_t seeds = pool.size();
  for (const std::string& input : pool) longest_input = std::max(longest_input, input.size());
  const std::size_t largest_pool = std::max(smallest_pool, pool_per_seed * seeds);
  for (const std::string& seed : pool) run(seed);

  const std::uint64_t seed = std::random_device{}();
  std::fprintf(stderr, "random_inputs: %zu seeds, random seed %llu\n", seeds,
               static_cast<unsigned long long>(seed));
  mutator changes(read_dictionary(argv[2]), seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::size_t runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    const std::string input =
        changes.changed(pool[changes.below(pool.size())], pool[changes.below(pool.size())]);
    run(input);
    ++runs;
    // Some of the changed inputs join the pool, so that changes add up.
    if (changes.below(8) == 0) {
      if (pool.size() < largest_pool) {
        pool.push_back(input);
      } else if (pool.size() > seeds) {
        pool[seeds + changes.below(pool.size() - seeds)] = input;
      }
    }
  }
  std::fprintf(stderr, "random_inputs: %zu changed inputs in %.0f s, no difference\n", runs,
               seconds);
  return 0;
}
