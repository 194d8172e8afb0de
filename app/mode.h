// How the command line chooses between running the saver and opening the dialog.
#pragma once

// True when the first argument, ASCII upper-cased, is "/S". Arguments are the runs of
// characters above code 0x20, separated by characters 0x01 to 0x20, as the host splits them.
bool IsSaverMode(int argc, const char* const* argv);
