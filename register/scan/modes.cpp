// The mode of the scans, chosen once at run time from what the processor
// has; never fixed when the program is built.

#include "register/scan/scan.h"

#if (defined(__x86_64__) || defined(_M_X64)) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif

namespace scan {

namespace {

#if defined(__x86_64__) || defined(_M_X64)
// Each vector mode needs every instruction its kernels are built with.
#if __has_include(<sys/platform/x86.h>)
// The C library has asked the processor already: asking it again costs
// a trap to the hypervisor per question in a virtual machine.
bool has_avx2() {
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(PCLMULQDQ) && CPU_FEATURE_ACTIVE(BMI1) &&
         CPU_FEATURE_ACTIVE(POPCNT);
}
bool has_avx512() {
  return has_avx2() && CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) &&
         CPU_FEATURE_ACTIVE(BMI2);
}
#else
bool has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
}
bool has_avx512() {
  return has_avx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("bmi2");
}
#endif
#endif

mode& chosen_mode() {
  static mode chosen = available_modes().back();
  return chosen;
}

}  // namespace

std::vector<mode> available_modes() {
  std::vector<mode> modes = {mode::off, mode::portable};
#if defined(__x86_64__) || defined(_M_X64)
  modes.push_back(mode::sse2);
  if (has_avx2()) modes.push_back(mode::avx2);
  if (has_avx512()) modes.push_back(mode::avx512);
#elif defined(__aarch64__)
  modes.push_back(mode::neon);
#endif
  return modes;
}

mode in_use() { return chosen_mode(); }
void use(mode chosen) { chosen_mode() = chosen; }

const char* name(mode m) {
  switch (m) {
    case mode::off: return "off";
    case mode::portable: return "portable";
    case mode::sse2: return "sse2";
    case mode::avx2: return "avx2";
    case mode::avx512: return "avx512";
    case mode::neon: return "neon";
  }
  return "?";
}

}  // namespace scan
