# scripts/setup builds SDL3 into the user's cache where the system has none, and what the Windows build
# needs into a folder for each architecture there.
if(DEFINED ENV{XDG_CACHE_HOME})
    set(userCache $ENV{XDG_CACHE_HOME}/vantorel-kesra)
else()
    set(userCache $ENV{HOME}/.cache/vantorel-kesra)
endif()

find_package(Threads REQUIRED)
if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)  # The game folder carries no libraries of its own.
endif()
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)

if(WIN32)
    set(windowsPrefix ${userCache}/windows-${CMAKE_SYSTEM_PROCESSOR})
    list(APPEND CMAKE_FIND_ROOT_PATH ${windowsPrefix})
    set(ENV{PKG_CONFIG_LIBDIR} ${windowsPrefix}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
    find_package(SDL3 CONFIG REQUIRED)
    find_package(GTest CONFIG REQUIRED)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        pkg_check_modules(Mpg123 REQUIRED IMPORTED_TARGET libmpg123)
        # What the static library needs besides itself.
        list(REMOVE_ITEM Mpg123_STATIC_LIBRARIES mpg123)
        set_property(TARGET PkgConfig::Mpg123 APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${Mpg123_STATIC_LIBRARIES})
    endif()
    # The headers are the same for every target, in a folder of their own that keeps the system's others
    # away; the library of their implementations is built for each.
    find_path(STB_PARENT stb/stb_image.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/stb)
    file(CREATE_LINK ${STB_PARENT}/stb ${CMAKE_BINARY_DIR}/stb/stb SYMBOLIC)
    add_library(PkgConfig::Stb INTERFACE IMPORTED)
    target_include_directories(PkgConfig::Stb SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/stb)
    target_link_libraries(PkgConfig::Stb INTERFACE ${windowsPrefix}/lib/libstb.a)
else()
    find_package(SDL3 CONFIG REQUIRED PATHS ${userCache}/sdl3)
    find_package(OpenSSL 3 REQUIRED)
    find_package(CURL REQUIRED)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    pkg_check_modules(Mpg123 REQUIRED IMPORTED_TARGET libmpg123)
    pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
    pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
endif()

set(fontFolders /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2
                /usr/share/fonts/truetype/dejavu)
find_file(LIBERATION_SANS LiberationSans-Regular.ttf PATHS ${fontFolders} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS ${fontFolders} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
