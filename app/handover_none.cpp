// A program that is the only executable: every start is its own.
#include "app/handover.h"

void HandOver(StartMode&, char**) {}
