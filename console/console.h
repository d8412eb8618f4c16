#pragma once

#include <cstdio>
#include <initializer_list>
#include <string_view>

// The console as the program uses it: whole lines out, and a pause that
// waits for one key press. Only the pause and the set-up differ by platform.

// Standard output could not be written (closed, or a broken pipe).
struct output_failure {};

// Writes `line` and a line break, and flushes, so the line is on the screen
// before the next read or pause. Throws output_failure when it cannot.
void say(std::string_view line);
// The same for a line made of `pieces`, written one after the other: a
// line that holds a long text from a file needs no copy of it.
void say(std::initializer_list<std::string_view> pieces);

// Writes the line made of `pieces` to standard error: the program's notes
// and failures, which are not part of the dialogue.
void say_error(std::initializer_list<std::string_view> pieces);

// Points say() and the pause at `output`, and say_error() at `errors`,
// in place of standard output and standard error; null puts the standard
// stream back. Tests keep what the lookups print this way.
void console_streams(std::FILE* output, std::FILE* errors);

// Prepares the process's console once, before the first line.
void console_setup();

// Whether standard output goes to a person (a terminal, a Windows
// console) rather than to a file or a pipe.
bool output_is_terminal();
// Whether standard error does.
bool errors_are_terminal();

// Writes `text` to standard error at the start of its line, with no line
// break, so that the next call overwrites it: progress on a terminal.
void write_progress(std::string_view text);

// Whether a program should wait for a key before it ends so that its
// console window stays open: it is the only process on the console (the
// window was made for it, as when it is started from Explorer, not from a
// shell), and its input is that console.
bool waits_before_closing(unsigned processes_on_console, bool input_is_console);
// The same decision for this process: only on Windows can it be yes.
bool console_window_is_its_own();

// Waits for one key press. On Windows the shell's own "pause" does it;
// elsewhere the program prints the prompt line itself and, when standard
// input is a terminal, waits for a key read straight from it. Without a
// terminal it does not wait, so the prompt line is all it shows.
void console_pause();
