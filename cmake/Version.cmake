# The project's one version number is the VERSION of project() in the top
# CMakeLists.txt. It names the package and goes into the Windows version
# resource of velmara.dll and velmara-sim.exe, which Windows shows in the
# file's properties.

# The copyright line of the resources is the licence's own.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE VELMARA_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT VELMARA_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no line starting with \"Copyright \"")
endif()

# The release package of the win32 build, made by dist/.
set(VELMARA_PACKAGE_NAME velmara-${PROJECT_VERSION})
set(VELMARA_PACKAGE_FILE ${CMAKE_BINARY_DIR}/${VELMARA_PACKAGE_NAME}.zip)

if(WIN32)
  enable_language(RC)
endif()

# velmara_version_resource(TARGET DESCRIPTION)
# Adds a version resource to a Windows module or program: product name and
# version, file version, DESCRIPTION, copyright and file name. A resource
# is data in the file's resource section: it adds no import and no export.
# Nothing is added on other systems.
function(velmara_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(file_type VFT_APP)
    set(file_name ${target}${CMAKE_EXECUTABLE_SUFFIX})
  else()
    set(file_type VFT_DLL)
    set(file_name ${target}${CMAKE_SHARED_MODULE_SUFFIX})
  endif()
  foreach(part MAJOR MINOR PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
      set(version_${part} 0)
    else()
      set(version_${part} ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  set(file_description ${description})
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version-resource.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()
