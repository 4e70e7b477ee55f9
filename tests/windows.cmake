# The Windows builds' unit tests, which run under Wine: those of the system layer on both, the wire and
# the client's lower layers in the 64-bit build, the launcher's and Larkmoor's in the 32-bit one. Tests
# that need the local servers or the sample game's generator stay on Linux, where those run.
set(supportSources folders.cpp memory_use.cpp network.cpp nat_proxy.cpp patches.cpp)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(folders os wire client/host client/runtime client/containers client/net client/platform/d3d
                client/platform/gl client/platform/math client/platform/mesh client/platform/sound
                client/platform/window)
    list(APPEND supportSources client.cpp graphics.cpp player.cpp)
    set(supportLibraries client_startup)
else()
    set(folders os dialog launcher larkmoor/patcher larkmoor/netlib)
    set(supportLibraries launcher larkmoor_patcher)
endif()
list(TRANSFORM supportSources PREPEND support/)
add_library(test_support STATIC ${supportSources})
target_link_libraries(test_support PUBLIC ${supportLibraries} GTest::gmock)
target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
# Windows has no off-screen OpenGL: the tests draw in windows of their own on the test's screen.
target_compile_definitions(test_support PRIVATE TEST_VIDEO_DRIVER="windows")
# The tests find the game folder in the build folder; the two Windows builds share one beside them.
cmake_path(GET GAME_FOLDER PARENT_PATH gameParent)
set_source_files_properties(support/folders.cpp PROPERTIES COMPILE_DEFINITIONS
    "BUILD_FOLDER=\"${gameParent}\";SOURCE_FOLDER=\"${PROJECT_SOURCE_DIR}\"")

# The game as the end-to-end tests drive it under Wine; see support/CMakeLists.txt.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    vantorel_program(driven_game ${gameParent}/tests game_program)
    target_sources(driven_game PRIVATE support/driven_game/input_script_file.cpp)
endif()

# The game's first lines are logged before a test program chooses its game folder, into the program's own
# folder; these settings keep them out of it.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/vantorel_kesra.ini "[Log]\nlevel=off\n")

# Files that need what only Linux runs.
set(linuxOnly "support/(library_rig|web|programs|served_game|assets|ftp_server)\\.h|local_servers/|sample_game/")

foreach(folder IN LISTS folders)
    string(REPLACE "/" "_" name test_${folder})
    file(GLOB candidates CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(sources)
    foreach(source IN LISTS candidates)
        file(STRINGS ${source} needs REGEX "^#include \"(${linuxOnly})")
        if(NOT needs)
            list(APPEND sources ${source})
        endif()
    endforeach()
    if(NOT sources)
        continue()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    if(folder MATCHES "^client")
        target_sources(${name} PRIVATE support/main.cpp)
        target_link_libraries(${name} PRIVATE test_support)
    else()
        target_link_libraries(${name} PRIVATE test_support GTest::gtest_main)
    endif()
    set(properties TIMEOUT 120)
    if(folder MATCHES "platform/window")
        # Windows of other tests on the same screen would take the focus and the input.
        list(APPEND properties RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         PROPERTIES ${properties})
endforeach()

# Makes the test's Wine prefix trust the certificate of the test's HTTPS service, as a Windows machine would.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_executable(trust_certificate support/trust_certificate/main.cpp)
    target_link_libraries(trust_certificate PRIVATE crypt32)
    set_target_properties(trust_certificate PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()
