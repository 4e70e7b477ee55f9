set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

if(WIN32)
    # The programs carry their C++ runtime, so that the game folder needs nothing besides Windows.
    add_link_options(-static)
else()
    # The client keeps the low host addresses unmapped, so no program may be loaded there.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_link_options(-pie)
    find_program(MOLD mold)
    if(MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

add_compile_options(-Wall -Wextra -Wshadow -Werror -Wno-invalid-offsetof -Wno-missing-field-initializers)
# Client records are reached through raw arena bytes, and a race must compute alike on every machine.
add_compile_options(-fno-strict-aliasing -ffp-contract=off -fno-semantic-interposition)

set(VANTOREL_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined")
if(VANTOREL_SANITIZE)
    add_compile_options(-fsanitize=${VANTOREL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VANTOREL_SANITIZE})
    # Instrumented code sets off the optimiser's guesses; the plain build keeps warnings fatal.
    add_compile_options(-Wno-error)
endif()

option(VANTOREL_FUZZ "Link the fuzz targets with libFuzzer" OFF)
if(VANTOREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
