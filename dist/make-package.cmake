# Makes the release package:
#   cmake -DSOURCE_DIR=TREE -DMODULE=velmara.dll -DHOST=velmara-sim.exe
#         -DCLIENT=HalvexPlayer.gau -DSTRIP=STRIP -DVERSION=X.Y.Z
#         -DOUTPUT=DIR/velmara-X.Y.Z.zip -P make-package.cmake
# Everything lies in one folder named after the zip, so that unpacking it
# scatters nothing. Every text file gets Windows line endings, and the
# programs lose their symbols, which only a debugger needs. The network
# client stand-in, which velmara-sim.exe takes its players from, lies in
# tools/ with a README, apart from what goes into the simulator. Entries are
# stored in sorted order.
cmake_minimum_required(VERSION 3.25)

get_filename_component(package ${OUTPUT} NAME_WLE)
set(stage ${OUTPUT}.stage)
set(root ${stage}/${package})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${root}/Gauges/Velmara ${root}/tools)

foreach(program IN ITEMS ${MODULE} ${HOST})
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${STRIP} -o ${root}/${name} ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${STRIP} -o ${root}/tools/HalvexPlayer.gau ${CLIENT}
                COMMAND_ERROR_IS_FATAL ANY)

# A text file with @VERSION@-style fields filled in and CRLF line ends.
set(PROJECT_VERSION ${VERSION})
function(write_text from to)
  file(READ ${from} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${root}/${to} "${text}")
endfunction()
write_text(${SOURCE_DIR}/dist/INSTALL.txt.in INSTALL.txt)
write_text(${SOURCE_DIR}/dist/dll.xml dll.xml)
write_text(${SOURCE_DIR}/LICENSE LICENSE.txt)
write_text(${SOURCE_DIR}/gauge/panel.cfg.sample panel.cfg.sample)
write_text(${SOURCE_DIR}/gauge/Velmara/Scope.xml Gauges/Velmara/Scope.xml)
write_text(${SOURCE_DIR}/dist/tools-README.txt tools/README.txt)

# SHA256SUMS in the format of sha256sum, one line per other file.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 ${root}/${file} sum)
  string(APPEND sums "${sum}  ${file}\r\n")
endforeach()
file(WRITE ${root}/SHA256SUMS "${sums}")

list(APPEND files SHA256SUMS)
list(SORT files)
list(TRANSFORM files PREPEND ${package}/)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT}.part --format=zip -- ${files}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.part ${OUTPUT})
file(REMOVE_RECURSE ${stage})
