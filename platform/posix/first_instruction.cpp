// The program's signals caught at its first instruction of its own: an entry of the
// executable's pre-initialisation array runs before any library's initialiser and before main.
// Linked into the program alone, so that a test program keeps the default dispositions.
#include "platform/posix/program_signals.h"

namespace {

void CatchFirst(int, char**, char**) { CatchProgramSignals(); }

[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchFirst)(int, char**,
                                                                         char**) = CatchFirst;

}  // namespace
