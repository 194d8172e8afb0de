# Checks flitt_ss.scr as Windows sees the file: a 64-bit GUI program (no console window) that
# needs no DLL beyond Windows' own (none of the compiler's: libstdc++, libgcc, winpthread),
# with the description and the name that the screen-saver settings read from its resources,
# and no link time in its header, which would make two builds of the same sources differ.
# cmake -DOBJDUMP=<objdump> -DWINDRES=<windres> -DPROGRAM=<flitt_ss.scr> -P windows_scr.cmake
cmake_minimum_required(VERSION 3.25)

# The system's DLLs a program of ours may import; the names are compared in capitals.
set(windows_dlls ADVAPI32 COMCTL32 COMDLG32 GDI32 IMM32 KERNEL32 MSIMG32 MSVCRT OLE32 OLEAUT32
                 SHELL32 SHLWAPI USER32 UXTHEME VERSION WINMM)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT headers MATCHES "\nMagic\t+020b\t")
  message(FATAL_ERROR "${PROGRAM} is not a 64-bit program (PE32+)")
endif()
if(NOT headers MATCHES "\nSubsystem\t+00000002\t")
  message(FATAL_ERROR "${PROGRAM} is not a GUI program (subsystem 2)")
endif()

# The file header's time stamp: four bytes 8 bytes after the "PE" signature, whose offset is at
# 0x3c, least significant byte first. The checksum after it follows from the bytes.
file(READ "${PROGRAM}" signature_at OFFSET 60 LIMIT 4 HEX)
string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1" signature_at "${signature_at}")
math(EXPR signature_at "${signature_at}")
file(READ "${PROGRAM}" file_header OFFSET ${signature_at} LIMIT 12 HEX)
if(NOT file_header MATCHES "^50450000........00000000$")
  message(FATAL_ERROR "${PROGRAM}'s header carries a link time (signature, machine, sections "
                      "and time stamp: ${file_header})")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
string(REPLACE "DLL Name: " "" imports "${lines}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM}: no imports found")
endif()
set(foreign "")
foreach(import IN LISTS imports)
  string(TOUPPER "${import}" dll)
  string(REGEX REPLACE "\\.DLL$" "" dll "${dll}")
  if(NOT dll IN_LIST windows_dlls AND NOT dll MATCHES "^API-MS-WIN-")
    list(APPEND foreign "${import}")
  endif()
endforeach()
list(JOIN imports ", " imports)
list(JOIN foreign ", " foreign)
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that are not Windows' own: ${foreign}")
endif()

execute_process(COMMAND "${WINDRES}" -J coff -i "${PROGRAM}" -O rc OUTPUT_VARIABLE resources
                COMMAND_ERROR_IS_FATAL ANY)
foreach(line "VALUE \"FileDescription\", \"SCRNSAVE : Dorevo Dovedi Virov\""
             "1, \"Dorevo Dovedi Virov\"")
  string(FIND "${resources}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${PROGRAM}'s resources lack: ${line}")
  endif()
endforeach()
message(STATUS "${PROGRAM} is a 64-bit GUI screen saver; it imports only ${imports}")
