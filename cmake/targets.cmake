# The current folder and all below it, but for main.cpp, as one library that links only what it may include.
function(vantorel_library name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    # Each system's layer is built on that system alone.
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "/os/linux/")
    else()
        list(FILTER sources EXCLUDE REGEX "/os/windows/")
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# The current folder's main.cpp as a program in the given folder, made with the given libraries; a program
# whose first library is one of objects holds its main.cpp there. A Windows program goes there without its
# debugging information, as the players get it in the zip and from the update: the build folder keeps the
# whole program, for the debugger.
function(vantorel_program name folder)
    add_executable(${name} WIN32)
    list(GET ARGN 0 first)
    set(type)
    if(TARGET ${first})
        get_target_property(type ${first} TYPE)
    endif()
    if(NOT type STREQUAL OBJECT_LIBRARY)
        target_sources(${name} PRIVATE main.cpp)
    endif()
    target_link_libraries(${name} PRIVATE ${ARGN})
    if(WIN32)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_STRIP} --strip-debug -o ${folder}/$<TARGET_FILE_NAME:${name}> $<TARGET_FILE:${name}>
            COMMENT "Putting ${name} into the game folder without its debugging information")
    else()
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
    endif()
endfunction()

# On Linux, the program carries the table of resources in a section of its file.
function(vantorel_carry_resources name table)
    set(carrier ${PROJECT_SOURCE_DIR}/cmake/carried_resources.cpp)
    target_sources(${name} PRIVATE ${carrier})
    set_source_files_properties(${carrier} PROPERTIES
        COMPILE_DEFINITIONS "RESOURCE_TABLE=\"${table}\""
        OBJECT_DEPENDS ${table})
endfunction()
