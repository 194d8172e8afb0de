// The numbers of the program's own Windows resources, shared by its resource script and its
// code (a preprocessor header, because the resource compiler reads it too).
#pragma once

// The string that Windows' screen-saver settings list the program by.
#define FLITT_NAME_STRING 1
// The program icon's group, the first and only one: the icon Windows shows for the file.
#define FLITT_ICON 1
