# The libraries of the win32 programs around the module (the simulated host,
# its tests): GeographicLib, giflib and SDL2, built at configure time from
# the Debian sources that scripts/install-deps unpacked into build/deb-src,
# at the versions of the linux packages. Each is built once into
# build/win32/third-party/NAME, static, with the posix thread model compiler
# that those programs use; it is built again only when its source version
# or its options change. The module links none of them.

set(VELMARA_DEB_SRC ${CMAKE_SOURCE_DIR}/build/deb-src)
set(VELMARA_THIRD_PARTY ${CMAKE_BINARY_DIR}/third-party)

# velmara_cross_build(NAME SOURCE_DIR [CMAKE_OPTION ...])
# Builds and installs the CMake project in SOURCE_DIR into
# VELMARA_THIRD_PARTY/NAME, unless that holds this version already.
function(velmara_cross_build name source)
  set(version_file ${VELMARA_DEB_SRC}/${name}/.velmara-version)
  if(NOT EXISTS ${version_file})
    message(FATAL_ERROR "No Debian source of ${name} in ${VELMARA_DEB_SRC}: "
                        "run scripts/install-deps (as root).")
  endif()
  file(READ ${version_file} version)
  string(STRIP "${version}" version)
  set(prefix ${VELMARA_THIRD_PARTY}/${name})
  set(stamp "${version};${ARGN}")
  if(EXISTS ${prefix}/.velmara-built)
    file(READ ${prefix}/.velmara-built built)
    if(built STREQUAL stamp)
      return()
    endif()
  endif()

  if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  else()
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  message(NOTICE "Cross-building ${name} ${version} for the win32 programs, once "
                 "(log: ${prefix}-build.log)")
  string(TIMESTAMP started "%s")
  file(REMOVE_RECURSE ${prefix} ${prefix}-build)
  set(log ${prefix}-build.log)
  foreach(step configure build install)
    if(step STREQUAL configure)
      set(command ${CMAKE_COMMAND} -S ${source} -B ${prefix}-build -G ${CMAKE_GENERATOR}
                  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-mingw-i686-posix.cmake
                  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${prefix} ${ARGN})
    elseif(step STREQUAL build)
      set(command ${CMAKE_COMMAND} --build ${prefix}-build --parallel ${jobs})
    else()
      set(command ${CMAKE_COMMAND} --install ${prefix}-build)
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE failed OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    file(APPEND ${log} "${output}")
    if(failed)
      string(LENGTH "${output}" length)
      if(length GREATER 4000)
        math(EXPR from "${length} - 4000")
        string(SUBSTRING "${output}" ${from} -1 output)
      endif()
      message(FATAL_ERROR "Cross-building ${name}: the ${step} step failed:\n${output}")
    endif()
  endforeach()
  string(TIMESTAMP finished "%s")
  math(EXPR seconds "${finished} - ${started}")
  message(NOTICE "Cross-built ${name} in ${seconds} s")
  file(WRITE ${prefix}/.velmara-built "${stamp}")
endfunction()

velmara_cross_build(geographiclib ${VELMARA_DEB_SRC}/geographiclib
  -DBUILD_SHARED_LIBS=OFF -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF)
velmara_cross_build(giflib ${CMAKE_SOURCE_DIR}/cmake/giflib
  -DGIFLIB_SOURCE=${VELMARA_DEB_SRC}/giflib)
velmara_cross_build(libsdl2 ${VELMARA_DEB_SRC}/libsdl2
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF)

# The packages' own CMake files, found in the build folder only (the
# toolchain otherwise looks below the cross compiler's root).
find_package(GeographicLib REQUIRED CONFIG PATHS ${VELMARA_THIRD_PARTY}/geographiclib
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2 REQUIRED CONFIG PATHS ${VELMARA_THIRD_PARTY}/libsdl2
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
add_library(velmara_geographiclib INTERFACE)
target_link_libraries(velmara_geographiclib INTERFACE ${GeographicLib_LIBRARIES})
add_library(velmara_gif STATIC IMPORTED)
set_target_properties(velmara_gif PROPERTIES
  IMPORTED_LOCATION ${VELMARA_THIRD_PARTY}/giflib/lib/libgif.a
  INTERFACE_INCLUDE_DIRECTORIES ${VELMARA_THIRD_PARTY}/giflib/include)
add_library(velmara_sdl2 INTERFACE)
target_link_libraries(velmara_sdl2 INTERFACE SDL2::SDL2-static)
