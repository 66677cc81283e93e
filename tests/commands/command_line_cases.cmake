# Command lines that are wrong.
# Included by CMakeLists.txt, in its scope: its variables and probes.

# A wrong command line: a line naming what is wrong, one pointing to the
# help, exit code 2. Numbers are decimal text only; values quoted are cut
# at 60 characters.
string(REPEAT "Q" 5000 long_callsign)
string(REPEAT "Q" 60 cut_callsign)
velmara_command_case(no_command EXIT 2 MATCH "usage: velmara-sim COMMAND" ARGS)
velmara_command_case(unknown_command EXIT 2 MATCH "velmara-sim: unknown command \"paint\"" ARGS paint)
velmara_command_case(unknown_option EXIT 2 MATCH "render: unknown option --colour\n\\(velmara-sim render --help"
                  ARGS render x.png --colour red)
velmara_command_case(missing_value EXIT 2 MATCH "render: --zoom: needs a value" ARGS render x.png --zoom)
foreach(number_case
    "bad_number|13x" "hexadecimal|0x10" "hexadecimal_float|0x1p4" "infinite|inf" "padded| 13"
    "no_digits|1e")
  string(REPLACE "|" ";" number_case "${number_case}")
  list(GET number_case 0 case)
  list(GET number_case 1 value)
  velmara_command_case(number_${case} EXIT 2
                    MATCH "render: --zoom: expected a number from -1000 to 1000, got \"${value}\""
                    ARGS render x.png --zoom ${value})
endforeach()
velmara_command_case(number_whole_hexadecimal EXIT 2
                  MATCH "animate: --frames: expected a whole number from 1 to 1000, got \"0x10\""
                  ARGS animate x.gif --frames 0x10)
velmara_command_case(nan_point EXIT 2 MATCH "render: --point: expected X,Y .*got \"nan,3\""
                  ARGS render x.png --tool own-point --point nan,3)
velmara_command_case(bad_size EXIT 2 MATCH "render: --size: expected WIDTHxHEIGHT, each 1 to 8192, got \"0x552\""
                  ARGS render x.png --size 0x552)
velmara_command_case(bad_switch EXIT 2 MATCH "render: --sweep: expected 0 or 1, got \"2\""
                  ARGS render x.png --sweep 2)
velmara_command_case(too_many_frames EXIT 2
                  MATCH "animate: --frames: expected a whole number from 1 to 1000, got \"1001\""
                  ARGS animate x.gif --frames 1001)
velmara_command_case(tool_needs_picks EXIT 2
                  MATCH "render: --tool marker takes 1 --pick and 0 --point, got 0 --pick and 0 --point"
                  ARGS render x.png --tool marker)
velmara_command_case(animation_too_large EXIT 2
                  MATCH "animate: --size: expected WIDTHxHEIGHT, each 1 to 4096, got \"5000x10\""
                  ARGS animate x.gif --size 5000x10)
velmara_command_case(long_value_cut EXIT 2 MATCH "render: --tool: expected one of .*, got \"${cut_callsign}…\"\n"
                  ARGS render x.png --tool ${long_callsign})
velmara_command_case(no_output EXIT 2 MATCH "render: missing the OUTPUT.png" ARGS render --zoom 14)
velmara_command_case(check_no_module EXIT 2 MATCH "check: missing the MODULE" ARGS check)
# Arguments out of their order: a picture, a gauge or a module where another
# goes is named for what it is, never opened as what it is not.
foreach(order_case
    "panel_output_first|panel: \"[^\"]*p.png\" stands where the MODULE goes, but names a PNG picture \\(expected \\[MODULE\\] GAUGE.xml|panel|OUT/p.png|${sample_gauge}"
    "panel_output_first_gif|panel: \"[^\"]*p.gif\" stands where the MODULE goes, but names a GIF animation|panel|OUT/p.gif|${sample_gauge}|OUT/q.gif"
    "panel_gauge_last|panel: the output must be a .png or a .gif, got [^\n]*Scope.xml \\(the gauge\\? the OUTPUT comes after it|panel|${module}|OUT/p.png|${sample_gauge}"
    "panel_module_last|panel: the output must be a .png or a .gif, got [^\n]*velmara[.a-z]* \\(a module\\? it comes first|panel|${sample_gauge}|${module}"
    "animate_two_outputs|animate: \"[^\"]*a.gif\" stands where the MODULE goes, but names a GIF animation \\(expected \\[MODULE\\] OUTPUT.gif\\)|animate|OUT/a.gif|OUT/b.gif"
    "render_two_outputs|render: \"[^\"]*a.png\" stands where the MODULE goes, but names a PNG picture \\(expected \\[MODULE\\] OUTPUT.png\\)|render|OUT/a.png|OUT/b.png"
    "render_module_last|render: the output file's name must end in .png, got \"[^\"]*\" \\(a module\\? it comes before the output|render|OUT/a.png|${module}"
    "gauge_check_swapped|gauge-check: \"[^\"]*Scope.xml\" stands where the MODULE goes, but names a gauge \\(expected \\[MODULE\\] GAUGE.xml.PANEL.cfg\\)|gauge-check|${sample_gauge}|${module}")
  string(REPLACE "|" ";" order_case "${order_case}")
  list(GET order_case 0 case)
  list(GET order_case 1 problem)
  list(SUBLIST order_case 2 -1 arguments)
  velmara_command_case(order_${case} EXIT 2 MATCH "${problem}" FOLDERS OUT/out ARGS ${arguments})
endforeach()
