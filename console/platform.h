#pragma once

#include <cstdio>
#include <initializer_list>
#include <string_view>

// What each platform's console source gives the shared one.

// Shows the line made of `pieces` as text, with its line break, when
// standard output is a console that takes text rather than bytes (the
// Windows console); returns false, having written nothing, otherwise.
// Throws output_failure when the console cannot be written.
bool show_as_text(std::initializer_list<std::string_view> pieces);

// Where say() and the pause write their bytes: standard output, unless
// console_streams() points them elsewhere.
std::FILE* output_stream();
