set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # GCC 12 reports false restrict, bounds and uninitialised findings inside the standard library.
    add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -Wno-array-bounds
                        -Wno-stringop-overflow -Wno-maybe-uninitialized)
else()
    # Clang builds only the fuzzing harnesses: its warnings differ from GCC's, which keeps the tree warning-free.
    add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-unused-parameter)
endif()
add_compile_options(-pthread -ffp-contract=off)
# Source places that the code names (error traces, logs) are relative to the project, whichever checkout built them
# and whichever clone's compile the cache hands back.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_link_options(-pthread -fuse-ld=mold -Wl,--as-needed)
include_directories(${PROJECT_SOURCE_DIR})

# Paths are cached relative to the checkout, so every clone on a machine shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        add_compile_options(-fpch-preprocess)
    endif()
endif()

find_package(PkgConfig REQUIRED)

# The fuzz preset turns this on: each harness below tests/fuzz becomes a libFuzzer program (clang only).
option(ENGINE_FUZZ "Build the fuzzing harnesses as libFuzzer programs" OFF)
