# Cross-compiles for Windows with mingw-w64's posix-threads compilers, for the processor that
# VANTOREL_WINDOWS_PROCESSOR names: x86_64 or i686.
if(NOT VANTOREL_WINDOWS_PROCESSOR MATCHES "^(x86_64|i686)$")
    message(FATAL_ERROR "VANTOREL_WINDOWS_PROCESSOR is x86_64 or i686, not '${VANTOREL_WINDOWS_PROCESSOR}'")
endif()
# The checks that CMake compiles read this file again and need the processor too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOREL_WINDOWS_PROCESSOR)
set(target ${VANTOREL_WINDOWS_PROCESSOR}-w64-mingw32)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VANTOREL_WINDOWS_PROCESSOR})
set(CMAKE_C_COMPILER ${target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${target}-g++-posix)
set(CMAKE_RC_COMPILER ${target}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
