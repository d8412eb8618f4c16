// The pause where no shell command "pause" exists: the prompt line, and one
// key read straight from the terminal without Enter and without echo.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "dialogue/console.h"

namespace {

constexpr char prompt[] = "Pokracujte stlacenim lubovolneho klavesu . . .";

// How long the further bytes of one key (an arrow key's escape sequence, a
// letter of several UTF-8 bytes) may trail its first byte.
constexpr int key_tail_ms = 50;

// The terminal's settings before the pause and while waiting; the signal
// handler needs both.
termios cooked_settings;
termios raw_settings;

constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};
constexpr int signal_count = sizeof ending_signals / sizeof ending_signals[0];
struct sigaction previous_actions[signal_count];
bool handled[signal_count];

void on_ending_signal(int signal_number);

void handle_signal(int signal_number) {
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  sigemptyset(&action.sa_mask);
  // Reset to the default at entry and do not block it, so that raising it
  // again in the handler does what the signal would have done.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(signal_number, &action, nullptr);
}

// Gives the terminal back before a signal ends (or stops) the program.
void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &cooked_settings);
  raise(signal_number);
  // Only a stop comes back here, once the program is continued.
  handle_signal(signal_number);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
  errno = saved_errno;
}

void handle_ending_signals() {
  for (int i = 0; i < signal_count; ++i) {
    sigaction(ending_signals[i], nullptr, &previous_actions[i]);
    // A signal the program was started to ignore stays ignored.
    handled[i] = previous_actions[i].sa_handler != SIG_IGN;
    if (handled[i]) handle_signal(ending_signals[i]);
  }
}

void restore_signal_actions() {
  for (int i = 0; i < signal_count; ++i) {
    if (handled[i]) sigaction(ending_signals[i], &previous_actions[i], nullptr);
  }
}

// One byte from the terminal; -1 at its end, on an error, or when
// `timeout_ms` (unless negative) passes first.
int read_byte(int timeout_ms) {
  if (timeout_ms >= 0) {
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    if (poll(&terminal, 1, timeout_ms) <= 0) return -1;
  }
  for (;;) {
    unsigned char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return -1;
  }
}

// Takes the rest of an escape sequence, so that an arrow or function key
// counts as one key press.
void read_escape_tail() {
  int byte = read_byte(key_tail_ms);
  if (byte == '[') {
    // Parameter and intermediate bytes, then one final byte.
    do byte = read_byte(key_tail_ms);
    while (byte >= 0x20 && byte < 0x40);
  } else if (byte == 'O') {
    read_byte(key_tail_ms);
  }
}

void read_key() {
  const int first = read_byte(-1);
  if (first == 0x1b) {
    read_escape_tail();
  } else if (first >= 0xc0 && first < 0xf8) {
    int continuation_bytes = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : 1;
    while (continuation_bytes-- > 0 && read_byte(key_tail_ms) >= 0) {
    }
  }
}

void wait_for_key() {
  if (tcgetattr(STDIN_FILENO, &cooked_settings) != 0) return;
  raw_settings = cooked_settings;
  raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;
  handle_ending_signals();
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings) == 0) read_key();
  tcsetattr(STDIN_FILENO, TCSANOW, &cooked_settings);
  restore_signal_actions();
}

}  // namespace

void console_setup() {
  // A reader that went away turns into a failed write, which the program
  // handles, instead of a signal that kills it.
  std::signal(SIGPIPE, SIG_IGN);
}

void console_pause() {
  std::cout << prompt << std::flush;
  if (!std::cout) throw output_failure{};
  if (isatty(STDIN_FILENO)) wait_for_key();
  say("");
}
