# The standard library and fmt, compiled once for every target.
file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <coroutine> <cstring> <deque> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <thread> <tuple> <unordered_map>
    <unordered_set> <variant> <vector> <fmt/format.h>)

# Every engine module, for whatever stands on the engine as a whole.
add_library(engine INTERFACE)

# Adds each folder below `parent` that has a CMakeLists.txt.
function(add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Gives `target` every source file below FOLDERS (by default the current folder), the targets and libraries in LINK,
# and the pkg-config PACKAGES.
function(fill_target target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;LINK;PACKAGES" ${ARGN})
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS .)
    endif()
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
    target_sources(${target} PRIVATE ${sources})
    target_precompile_headers(${target} REUSE_FROM precompiled)
    target_link_libraries(${target} PUBLIC ${ARG_LINK})
    foreach(package IN LISTS ARG_PACKAGES)
        string(MAKE_C_IDENTIFIER ${package} name)
        pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        target_link_libraries(${target} PRIVATE PkgConfig::${name})
    endforeach()
endfunction()

# Makes the current folder the library engine_<folder>. USES names the engine modules that it includes.
function(engine_module)
    cmake_parse_arguments(ARG "" "" "USES;LINK;PACKAGES" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
    list(TRANSFORM ARG_USES PREPEND engine_)
    add_library(engine_${name} STATIC)
    fill_target(engine_${name} LINK ${ARG_USES} ${ARG_LINK} PACKAGES ${ARG_PACKAGES})
    target_link_libraries(engine INTERFACE engine_${name})
endfunction()
