# Help, version, and the traffic listing.
# Included by CMakeLists.txt, in its scope: its variables and probes.

# Help, version and the listing of traffic.
velmara_command_case(help EXIT 0 MATCH "commands:.*check.*render.*animate.*traffic" ARGS --help)
velmara_command_case(version EXIT 0 MATCH "^velmara-sim ${PROJECT_VERSION}\n$" ARGS --version)
velmara_command_case(help_check EXIT 0 MATCH "usage: velmara-sim check MODULE" ARGS check --help)
velmara_command_case(help_render EXIT 0 MATCH "render \\[MODULE\\] OUTPUT.png.*--zoom STEP"
                  ARGS render --help)
velmara_command_case(help_animate EXIT 0 MATCH "animate \\[MODULE\\] OUTPUT.gif.*--delay MS"
                  ARGS animate --help)
velmara_command_case(help_panel_trace EXIT 0
                  MATCH "--trace +print every change of a local variable, SECONDS\n +gauge\\|module L:NAME VALUE, and every key event the\n +gauge sends, SECONDS gauge K:EVENT VALUE \\(in the\n +window too, on standard output\\)\n"
                  ARGS panel --help)
# The listing shows what the scope draws: the data block's altitude (height
# above the 364 ft ground in the full mode; a player's cut to whole metres),
# its band's colour, aircraft at or below 100 ft as on the ground, and every
# aircraft of a callsign given twice.
velmara_command_case(traffic EXIT 0
                  MATCH "OEKMK +player .*UAE9KM +aircraft +6.0 +0 +40636 above 40000 +lime +yes\n.*BAW903 +aircraft +8.1 +270 +35636 30000-40000 +yellow +yes\n.*DLH8VA +aircraft +9.8 +71 +0 - +- +no \\(on the ground\\)\n.*DEKLM +player +10.8 +72 +360 up to 10000 +orange +yes\n.*SAS4571 +aircraft +397.2 +0 .* no \\(zoom step 20\\)"
                  ARGS traffic --zoom 13)
velmara_command_case(traffic_bands EXIT 0
                  MATCH "GND1 +aircraft +5.0 +90 +36 - +- +no \\(on the ground\\)\nEDGE1 +aircraft +5.0 +270 +9836 up to 10000 +orange +yes\n"
                  ARGS traffic --scenario ${here}/pick_scenario.json)
velmara_command_case(traffic_twice EXIT 0
                  MATCH "\nTWIN +aircraft +4.9 +52 +14636 10000-20000 +amber +yes\nTWIN +aircraft +4.9 +232 +44636 above 40000 +lime +yes\n"
                  ARGS traffic --scenario ${here}/pick_scenario.json)
# For scripts: CSV quoted as RFC 4180 asks (its CR LF checked by the
# traffic_as_drawn cases), and JSON.
velmara_command_case(traffic_csv EXIT 0
                  MATCH "^callsign,kind,range_nm,bearing_deg,altitude_ft,band,colour,rgb,on_scope,reason,smallest_zoom_step,scope_x,scope_y\nTWIN,aircraft,4.88,52,14636,10000-20000,amber,FF9600,yes,,,[0-9.]+,[0-9.]+\n.*\nGND1,aircraft,5.01,90,36,,,,no,on the ground,,[0-9.]+,[0-9.]+\n"
                  ARGS traffic --scenario ${here}/pick_scenario.json --format=csv)
# A callsign from outside escaped as the table escapes it, and one that a
# spreadsheet would run as a formula kept a text (a ' before it, quoted).
velmara_command_case(traffic_csv_quoted EXIT 0
                  MATCH "\n\"A\\\\x07B\\\\tC\"\"D\",aircraft,.*\n\"SAFE,1\",aircraft,"
                  ARGS traffic --scenario ${here}/odd_callsigns.json --format csv)
velmara_command_case(traffic_csv_formula EXIT 0
                  MATCH "\n\"'=cmd\\|' /C calc'!A0\",aircraft,.*\n\"'@SUM\\\\\\\\1\",aircraft,.*\n\\\\u202ERTL,aircraft,.*\n\"'-1\\+1\",aircraft,"
                  ARGS traffic --scenario ${here}/formula_callsigns.json --format csv)
# The table shows a character that reorders the text around it as an escape.
velmara_command_case(traffic_table_reordering EXIT 0
                  MATCH "\n\"\\\\u202ERTL\" +aircraft"
                  ARGS traffic --scenario ${here}/formula_callsigns.json)
velmara_command_case(traffic_json EXIT 0
                  MATCH "\"source\": \"[^\"]*pick_scenario.json\",\n  \"time_s\": 0.0,\n  \"zoom_step\": 13.0,\n  \"range_nm\": 20.0,.*\"callsign\": \"GND1\",\n      \"kind\": \"aircraft\",\n      \"range_nm\": [0-9.]+,\n      \"bearing_deg\": [0-9.]+,\n      \"altitude_ft\": 36,\n      \"band\": null,\n      \"colour\": null,\n      \"rgb\": null,\n      \"on_scope\": false,\n      \"reason\": \"on the ground\""
                  ARGS traffic --scenario ${here}/pick_scenario.json --format json)
velmara_command_case(traffic_bad_format EXIT 2 MATCH "traffic: --format: expected table, csv or json, got \"xml\""
                  ARGS traffic --format xml)
# The listing's rule against the module's picture, in both modes; and with
# 306 aircraft 10 NM apart at zoom step 16, of which the traffic service
# answers about the first 299 and the user's.
set(crowded "")
foreach(row RANGE 17)
  foreach(column RANGE 16)
    math(EXPR number "${row} * 17 + ${column}")
    math(EXPR north "(${row} - 8) * 10000 - 5000")  # thousandths of a NM
    math(EXPR east "(${column} - 8) * 10000")
    # 60 NM to a degree of latitude, 38.567 to one of longitude at 50 N.
    math(EXPR latitude "50000000 + ${north} * 1000 / 60")      # millionths
    math(EXPR longitude "8000000 + ${east} * 1000000 / 38567")
    string(APPEND crowded "{\"callsign\": \"C${number}\", \"latitude\": ${latitude}e-6, "
                          "\"longitude\": ${longitude}e-6, \"altitude\": 30000},")
  endforeach()
endforeach()
string(REGEX REPLACE ",$" "" crowded "${crowded}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/crowded_scenario.json
     "{\"user\": {\"callsign\": \"U1\", \"latitude\": 50, \"longitude\": 8, \"altitude\": 5000}, \"aircraft\": [${crowded}]}")
foreach(scenario IN ITEMS drawn_scenario drawn_limited crowded_scenario)
  set(zoom 13)
  if(scenario STREQUAL "crowded_scenario")
    set(zoom 16)
  endif()
  add_test(NAME command_traffic_as_drawn_${scenario}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:velmara-sim> "-DEMULATOR=${emulator}"
                   ${png_probe} -DSCENARIO=${here}/${scenario}.json -DZOOM=${zoom}
                   -DCASE=${here}/cases/traffic_as_drawn_${scenario}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/traffic_drawn_case.cmake
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(command_traffic_as_drawn_${scenario} PROPERTIES TIMEOUT 300
                       ENVIRONMENT "${VELMARA_TEST_ENVIRONMENT};LC_ALL=C.UTF-8")
  velmara_under_wine(command_traffic_as_drawn_${scenario})
endforeach()
velmara_command_case(traffic_crowded EXIT 0
                  MATCH "\nC305 +aircraft +[0-9.]+ +[0-9]+ +30000 20000-30000 +gold +no \\(after the 300 aircraft the scope is told of\\)\n"
                  ARGS traffic --scenario ${here}/crowded_scenario.json --zoom 16)
velmara_command_case(pick_crowded EXIT 1 ABSENT OUT/x.png
                  MATCH "render: \"C305\" is not drawn: the traffic service answers the scope about 300 aircraft at most \\(the user's included in the full mode\\), and it comes after them"
                  ARGS render ${module} OUT/x.png --scenario ${here}/crowded_scenario.json --zoom 16
                       --tool marker --pick C305)
# Times plainly; callsigns in columns by the characters a terminal shows,
# and shown quoted with escapes when blank or holding control characters.
velmara_command_case(traffic_plain_time EXIT 0 MATCH "^the default scenario at 10000000 s; zoom step 13"
                  ARGS traffic --time 10000000)
velmara_command_case(traffic_columns EXIT 0
                  MATCH "\nÄÖÜ1            aircraft +0.6 .*\n航空1           aircraft +1.2 .*\n\"   \"           aircraft +1.8 .*\n\"A\\\\x07B\\\\tC\\\\\"D\"  aircraft +2.4 "
                  ARGS traffic --scenario ${here}/odd_callsigns.json)
# No FlightGear on the port: the wait ends with the reason.
velmara_udp_port(silent_port silent)
velmara_command_case(traffic_flightgear_silent EXIT 1
                  MATCH "no data from FlightGear on 127.0.0.1:${silent_port} after 1 s: is it running with scripts/flightgear\\?"
                  ARGS traffic --flightgear ${silent_port} --wait 1)
# On every address of the machine: said once, before the wait.
velmara_udp_port(everywhere_port everywhere)
velmara_command_case(traffic_flightgear_everywhere EXIT 1
                  MATCH "traffic: warning: listening on 0.0.0.0:${everywhere_port}, every address of this machine: any host that reaches it can send; the datagrams of the first sender are taken, another's only once the first has been silent for 6 s\r?\nvelmara-sim traffic: no data from FlightGear on 0.0.0.0:${everywhere_port} after 1 s"
                  ARGS traffic --flightgear 0.0.0.0:${everywhere_port} --wait 1)
# An address that is not this machine's: the system's reason, not a guess.
# (Wine binds such an address without a fault.)
if(NOT WIN32)
  velmara_command_case(traffic_flightgear_not_here EXIT 1
                    MATCH "traffic: cannot listen on 10.99.99.99:5600: [A-Za-z][^\n]*\n$"
                    ARGS traffic --flightgear 10.99.99.99:5600 --wait 1)
endif()
# A wrong address is an option error of the command line, in every command
# that takes it.
velmara_command_case(traffic_flightgear_address EXIT 2
                  MATCH "traffic: --flightgear: expected \\[HOST:\\]PORT with HOST an IPv4 address such as 127.0.0.1, got \"localhost:5600\""
                  ARGS traffic --flightgear localhost:5600)
velmara_command_case(panel_flightgear_port EXIT 2
                  MATCH "panel: --flightgear: expected \\[HOST:\\]PORT with PORT from 1 to 65535, got \"65536\""
                  ARGS panel ${sample_gauge} --flightgear 65536)

# The help says what panel does without an OUTPUT, and names this target's
# module.
velmara_command_case(help_window EXIT 0
                  MATCH "panel +run an XML gauge or a whole panel.cfg in a window, or on scripted mouse events.*velmara-sim check ${module}\n  velmara-sim render ${module} out/scope.png"
                  ARGS --help)
velmara_command_case(help_panel_window EXIT 0
                  MATCH "Without OUTPUT it runs in a window.*options with an OUTPUT:\n  --wait.*\n  --input.*window options \\(without OUTPUT\\):\n  --scale"
                  ARGS panel --help)
velmara_command_case(help_panel EXIT 0 MATCH "panel \\[MODULE\\] GAUGE.xml\\|PANEL.cfg \\[OUTPUT.png\\|OUTPUT.gif\\].*--trace.*--scale 1\\|2\\|fit"
                  ARGS panel --help)
