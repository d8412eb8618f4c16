#pragma once

#include "dialogue/exit_status.h"

// Runs the whole dialogue for one vehicle on the console: asks for its
// number and kind, tells whether it is registered and stolen, prints its
// details when it is stolen or when they are asked for.
// Throws file_failure (a register file failed; already reported to the
// user) and output_failure.
exit_status run_dialogue();
