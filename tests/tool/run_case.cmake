# One run of velmara-sim as a user makes it, with its exit code and output:
#   cmake -DPROGRAM=... [-DEMULATOR=a|b] -DARGS=x|y|z -DEXIT=N -DMATCH=REGEX
#         -DCASE=FOLDER [-DPNG=FILE] [-DPNG_PROBE=[EMULATOR|]PROGRAM -DPROBES=P|Q|...]
#         [-DGIF=FILE] [-DGIF_PROBE=[EMULATOR|]PROGRAM] [-DGIF_MATCH=REGEX] [-DCOPY=FROM|TO] [-DFOLDERS=A|B] [-DINTACT=FILE]
#         [-DABSENT=FILE] [-DALONE=MODULE] [-DTERMINAL=1] -P run_case.cmake
# CASE is the case's own folder, made empty first; "OUT/" in ARGS and in the
# file names stands for it. COPY puts a file there before the run, FOLDERS
# makes folders in it. ALONE runs a copy of the program with only MODULE
# beside it (no network client). TERMINAL runs it on a pseudo-terminal.
# stdout and stderr together must match MATCH. PNG and GIF name a file that
# the run must write, with that format's signature; PNG_PROBE checks the
# PROBES in the picture, GIF_PROBE decodes the animation.
# INTACT names a file that must still equal the one copied in, ABSENT one
# that must not be there; no temporary file may be left in CASE.
file(REMOVE_RECURSE "${CASE}")
file(MAKE_DIRECTORY "${CASE}")
foreach(name IN ITEMS ARGS PNG GIF COPY FOLDERS INTACT ABSENT)
  string(REPLACE "OUT/" "${CASE}/" ${name} "${${name}}")
endforeach()
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" gif_probe "${GIF_PROBE}")
string(REPLACE "|" ";" png_probe "${PNG_PROBE}")
string(REPLACE "|" ";" probes "${PROBES}")
string(REPLACE "|" ";" folders "${FOLDERS}")
foreach(folder IN LISTS folders)
  file(MAKE_DIRECTORY "${folder}")
endforeach()
if(COPY)
  string(REPLACE "|" ";" copy "${COPY}")
  list(GET copy 0 from)
  list(GET copy 1 to)
  file(COPY_FILE "${from}" "${to}")
endif()
if(ALONE)
  get_filename_component(program_name "${PROGRAM}" NAME)
  get_filename_component(module_name "${ALONE}" NAME)
  file(COPY_FILE "${PROGRAM}" "${CASE}/${program_name}")
  file(COPY_FILE "${ALONE}" "${CASE}/${module_name}")
  set(PROGRAM "${CASE}/${program_name}")
endif()

set(command ${emulator} ${PROGRAM} ${arguments})
if(TERMINAL)
  # script(1) gives the program a terminal; the arguments are plain words.
  string(REPLACE ";" " " line "${command}")
  set(command script -qefc "${line}" /dev/null)
endif()
execute_process(COMMAND ${command}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("velmara-sim ${arguments}\n${output}")
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}")
endif()
if(NOT output MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match: ${MATCH}")
endif()

function(expect_signature file hex what)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no ${what} written: ${file}")
  endif()
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  file(READ "${file}" start LIMIT ${bytes} HEX)
  if(NOT start STREQUAL "${hex}")
    message(FATAL_ERROR "${file} is no ${what}: it starts ${start}")
  endif()
endfunction()

if(PNG)
  expect_signature("${PNG}" "89504e470d0a1a0a" "PNG")
  if(png_probe)
    execute_process(COMMAND ${png_probe} ${PNG} ${probes} RESULT_VARIABLE probed
                    OUTPUT_VARIABLE found ERROR_VARIABLE found)
    message("pixel probes: ${found}")
    if(NOT probed EQUAL 0)
      message(FATAL_ERROR "the picture does not pass its pixel probes")
    endif()
  endif()
endif()
if(GIF)
  expect_signature("${GIF}" "474946383961" "GIF89a")
  if(gif_probe)
    execute_process(COMMAND ${gif_probe} ${GIF} RESULT_VARIABLE probed OUTPUT_VARIABLE decoded)
    message("giflib: ${decoded}")
    if(NOT probed EQUAL 0 OR NOT decoded MATCHES "${GIF_MATCH}")
      message(FATAL_ERROR "giflib found no animation matching ${GIF_MATCH}")
    endif()
  endif()
endif()
if(INTACT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${from}" "${INTACT}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${INTACT} was changed")
  endif()
endif()
if(ABSENT AND EXISTS "${ABSENT}")
  message(FATAL_ERROR "${ABSENT} was written")
endif()
file(GLOB_RECURSE left "${CASE}/.velmara-sim-*")
if(left)
  message(FATAL_ERROR "temporary files left behind: ${left}")
endif()
