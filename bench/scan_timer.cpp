// scan_timer KIND KEY [ROUNDS [BLOCK]]: times one lookup of the register in the
// working directory in every mode of the scans this machine has, beside a
// plain read of the same file, all in this one process. KIND is status
// (KEY is then a number and kind letter, as "BA123ABo"), cars or trucks.
//
// Each round reads the file alone once and runs the lookup once in each
// mode, in turn; a line per mode gives the median time and the medians of
// the ratios, round by round, to mode `off` and to the read alone. The
// lookups' own output is thrown away.

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "register/scan/scan.h"
#include "register/text_file.h"
#include "register/vehicles.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Reads `path` in blocks of 256 KiB and nothing else: the least any scan
// of the file costs.
void read_alone(const char* path) {
#ifdef _WIN32
  const int fd = _open(path, _O_RDONLY | _O_BINARY);
#else
  const int fd = open(path, O_RDONLY);
#endif
  if (fd < 0) {
    std::perror(path);
    std::exit(2);
  }
  static char block[256 * 1024];
#ifdef _WIN32
  while (_read(fd, block, sizeof block) > 0) {
  }
  _close(fd);
#else
  while (read(fd, block, sizeof block) > 0) {
  }
  close(fd);
#endif
}

double seconds_of(void (*run)(const std::string&, const char*), const std::string& key,
                  const char* file) {
  const auto start = clock_type::now();
  run(key, file);
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

void read_only(const std::string&, const char* file) { read_alone(file); }

// Where the lookups' output goes.
std::FILE* swallowed = nullptr;

void lookup_status(const std::string& key, const char*) {
  const osob_auto record;
  const std::string ec_auta = key.substr(0, key.size() - 1);
  if (record.zisti_stav(ec_auta, key.substr(key.size() - 1)).empty()) std::fputc('.', swallowed);
}
void lookup_car(const std::string& key, const char*) { osob_auto().bl_info(key); }
void lookup_truck(const std::string& key, const char*) { nakl_auto().na_bl_info(key); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: scan_timer status|cars|trucks KEY [ROUNDS]\n", stderr);
    return 2;
  }
  const std::string kind = argv[1];
  const std::string key = argv[2];
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
  if (argc > 4) text_file::lookup_block_size = static_cast<std::size_t>(std::atol(argv[4]));
  const char* file = kind == "status" ? "stav.txt"
                     : kind == "cars" ? "osobne_auta.txt"
                                      : "nakladne_auta.txt";
  auto* lookup = kind == "status" ? lookup_status : kind == "cars" ? lookup_car : lookup_truck;

#ifdef _WIN32
  swallowed = std::fopen("NUL", "w");
#else
  swallowed = std::fopen("/dev/null", "w");
#endif
  if (swallowed == nullptr) {
    std::perror("the null device");
    return 2;
  }
  console_streams(swallowed, swallowed);
  const std::vector<scan::mode> modes = scan::available_modes();
  std::vector<std::vector<double>> times(modes.size());
  std::vector<double> reads;
  for (int round = -1; round < rounds; ++round) {  // round -1 warms the caches
    const double read_time = seconds_of(read_only, key, file);
    if (round >= 0) reads.push_back(read_time);
    for (std::size_t m = 0; m < modes.size(); ++m) {
      scan::use(modes[m]);
      const double time = seconds_of(lookup, key, file);
      if (round >= 0) times[m].push_back(time);
    }
  }
  console_streams(nullptr, nullptr);

  std::printf("%-9s %9s %8s %8s\n", "mode", "ms", "/off", "/read");
  std::printf("%-9s %9.2f %8s %8.2f\n", "read", median(reads) * 1e3, "", 1.0);
  for (std::size_t m = 0; m < modes.size(); ++m) {
    std::vector<double> to_off;
    std::vector<double> to_read;
    for (int r = 0; r < rounds; ++r) {
      to_off.push_back(times[m][r] / times[0][r]);
      to_read.push_back(times[m][r] / reads[r]);
    }
    std::printf("%-9s %9.2f %8.2f %8.2f\n", scan::name(modes[m]), median(times[m]) * 1e3,
                median(to_off), median(to_read));
  }
  return 0;
}
