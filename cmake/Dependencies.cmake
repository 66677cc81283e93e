# Third-party libraries, all from Debian packages.

if(WIN32)
  # GoogleTest is built from Debian's sources with the cross compiler.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The toolchain's import library for gdiplus.dll.
  add_library(velmara_gdiplus INTERFACE)
  target_link_libraries(velmara_gdiplus INTERFACE gdiplus)
else()
  find_package(GTest REQUIRED)
  find_library(GDIPLUS_LIBRARY NAMES gdiplus REQUIRED)
  add_library(velmara_gdiplus INTERFACE)
  target_link_libraries(velmara_gdiplus INTERFACE ${GDIPLUS_LIBRARY})
endif()
