# One run of velmara-sim as a user makes it, with its exit code and output:
#   cmake -DPROGRAM=... [-DEMULATOR=a|b] -DARGS=x|y|z -DEXIT=N -DMATCH=REGEX
#         [-DPNG=FILE] [-DPNG_PROBE=[EMULATOR|]PROGRAM -DPROBES=P|Q|...]
#         [-DGIF=FILE] [-DGIF_PROBE=[EMULATOR|]PROGRAM] [-DGIF_MATCH=REGEX]
#         -P run_case.cmake
# stdout and stderr together must match MATCH. PNG and GIF name a file that
# the run must write, with that format's signature; PNG_PROBE checks the
# PROBES in the picture, GIF_PROBE decodes the animation.
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" probe "${GIF_PROBE}")
string(REPLACE "|" ";" png_probe "${PNG_PROBE}")
string(REPLACE "|" ";" probes "${PROBES}")
foreach(file IN ITEMS "${PNG}" "${GIF}")
  if(file)
    file(REMOVE "${file}")
  endif()
endforeach()

execute_process(COMMAND ${emulator} ${PROGRAM} ${arguments}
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
  if(probe)
    execute_process(COMMAND ${probe} ${GIF} RESULT_VARIABLE probed OUTPUT_VARIABLE decoded)
    message("giflib: ${decoded}")
    if(NOT probed EQUAL 0 OR NOT decoded MATCHES "${GIF_MATCH}")
      message(FATAL_ERROR "giflib found no animation matching ${GIF_MATCH}")
    endif()
  endif()
endif()
