#pragma once

// How both programs end when something is thrown: never by an uncaught
// exception, always with an exit status of their own.

#include <exception>
#include <new>
#include <stdexcept>

#include "console/console.h"

// Runs `body` and turns what it throws into an exit status: output that
// could not be written ends quietly (there is no one to tell), memory
// that ran out and anything else are told on standard error after the
// program's name. `Status` has `output_failure` and `other_failure`.
template <class Status, class Body>
Status ended_in_order(const char* program, Body body) {
  try {
    return body();
  } catch (const output_failure&) {
    return Status::output_failure;
  } catch (const std::bad_alloc&) {
    // Told below, once what was thrown is freed.
  } catch (const std::length_error&) {
    // A text longer than a string can hold: memory, too, in effect.
  } catch (const std::exception& error) {
    say_error({program, ": ", error.what()});
    return Status::other_failure;
  }
  say_error({program, ": nedostatok pamate"});
  return Status::other_failure;
}
