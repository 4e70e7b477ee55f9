# scripts/setup builds SDL3 into the user's cache where the system has none.
if(DEFINED ENV{XDG_CACHE_HOME})
    set(userCache $ENV{XDG_CACHE_HOME})
else()
    set(userCache $ENV{HOME}/.cache)
endif()
find_package(SDL3 CONFIG REQUIRED PATHS ${userCache}/vantorel-kesra/sdl3)

find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Mpg123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)

set(fontFolders /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2
                /usr/share/fonts/truetype/dejavu)
find_file(LIBERATION_SANS LiberationSans-Regular.ttf PATHS ${fontFolders} REQUIRED)
find_file(DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS ${fontFolders} REQUIRED)
