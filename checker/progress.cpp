/*
 * Draws and wipes one status line, with visible_ carrying the length of the text on the terminal
 * from one call to the next.
 */
#include "checker/progress.h"

#include "console/console.h"

namespace {
constexpr auto quiet_start = std::chrono::seconds(1);
constexpr auto between_updates = std::chrono::milliseconds(250);
}  // namespace

progress_meter::progress_meter(bool shown) : shown_(shown), start_(clock::now()), last_(start_) {}

void progress_meter::look(const std::string& file, std::uint64_t line) {
  const clock::time_point now = clock::now();
  if (now - start_ < quiet_start || now - last_ < between_updates) return;
  last_ = now;
  std::string text = "kontrola_registra: " + file + ", riadok " + std::to_string(line);
  // Taken before padding: 40 characters after 45 go out with 5 blanks, yet visible_ becomes 40.
  const std::size_t length = text.size();
  // Blanks over what the last update left longer.
  if (length < visible_) text.append(visible_ - length, ' ');
  write_progress(text);
  visible_ = length;
}

void progress_meter::clear() {
  // Zero after a clear too, so the destructor's call then writes nothing.
  if (visible_ == 0) return;
  write_progress(std::string(visible_, ' '));
  write_progress("");
  visible_ = 0;
}
