# Cross compiler for the libraries of the programs around the module: the
# same 32-bit MinGW-w64 toolchain with the posix thread model, which those
# programs use (see cmake/posix-threads).
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
