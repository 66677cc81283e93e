# Whole panels: velmara-sim panel and gauge-check of a panel.cfg.
# Included by CMakeLists.txt, in its scope: its variables and probes.

# The test panels (panels/) and a Gauges folder for them: the gauge folders
# Switches and Notes, and the archive Lamps.cab, made with gcab.
find_program(GCAB gcab REQUIRED)
set(panels ${CMAKE_CURRENT_SOURCE_DIR}/panels)
foreach(file check/panel.cfg shared/panel.cfg missing/panel.cfg cp1252/panel.cfg
             cp1252/Réglages/Switch.xml gauges/Switches/Switch.xml gauges/Notes/Note.xml
             open_window.events knob_zoom.events switch_click.events two_scopes/panel.cfg
             two_scopes.events)
  configure_file(panels/${file} panels/${file} COPYONLY)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/panels/gauges/Lamps.cab
  COMMAND ${GCAB} -c -z ${CMAKE_CURRENT_BINARY_DIR}/panels/gauges/Lamps.cab Lamp.xml
  WORKING_DIRECTORY ${panels}/gauges/Lamps
  DEPENDS ${panels}/gauges/Lamps/Lamp.xml
  COMMENT "Making the test archive Lamps.cab with gcab")
add_custom_target(panel_cfg_test_cabs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/panels/gauges/Lamps.cab)
set(gauges --gauges ${here}/panels/gauges)
set(sample_panel sample-panel/panel/panel.cfg)

# The sample panel as docs/try-your-panel.md shows it: the background
# stretched to the window, seen through the black corners of the knob
# (its bezel) and of the range readout, which is read from its archive and
# drawn at its panel.cfg size (264 by 144, from 120 by 60: its rim ends at
# x 891 and y 451); the scope at 90 per cent, its spokes and rings inside
# its place (32,48 to 595,588). The readout's window is closed.
set(sample_probes
    630,86=464C56 630,86!000000 888,310=464C56
    889,380=787E88 895,380!787E88 700,450=787E88 700,455!787E88
    40,296=B4B4B4 313,100=B4B4B4 133,400=B4B4B4 493,400=B4B4B4 600,296!B4B4B4
    616,597=343A42)
velmara_command_case(panel_cfg_sample EXIT 0 MATCH "^[^\n]*sample.png\n$"
                  PNG OUT/sample.png PROBES ${sample_probes}
                  ARGS panel ${module} ${sample_panel} OUT/sample.png)
velmara_command_case(gauge_check_sample_panel EXIT 0
                  MATCH "^[^\n]*panel.cfg: 4 gauges, 0 errors, 0 warnings\n$"
                  ARGS gauge-check ${module} ${sample_panel})
# A click on the readout sends PANEL_ID_TOGGLE 10091: the window of that
# ident opens over the main one at its window_pos (614,507), 360 by 180.
velmara_command_case(panel_cfg_open_window EXIT 0
                  MATCH "0.500 gauge K:PANEL_ID_TOGGLE 10091\n.*open.png"
                  PNG OUT/open.png PROBES 616,597=787E88 971,600=787E88 978,600=343A42
                  ARGS panel ${module} ${sample_panel} OUT/open.png --trace
                       --input ${here}/panels/open_window.events --seconds 1)
# The knob writes the zoom step the scope gauge and the readout read.
velmara_command_case(panel_cfg_knob_zoom EXIT 0
                  MATCH "0.056 gauge L:ZoomStep0 15\n.*0.500 gauge L:ZoomStep0 14\n.*zoom.png"
                  PNG OUT/zoom.png
                  ARGS panel ${module} ${sample_panel} OUT/zoom.png --trace
                       --input ${here}/panels/knob_zoom.events --seconds 1)
# --window: another window alone, by its ident or its number.
foreach(window 10091 1)
  velmara_command_case(panel_cfg_window_${window} EXIT 0 MATCH "window.png"
                    PNG OUT/window.png PROBES 1,90=787E88 180,178=787E88 180,90!787E88
                    ARGS panel ${module} ${sample_panel} OUT/window.png --window ${window})
endforeach()
velmara_command_case(panel_cfg_no_such_window EXIT 1
                  MATCH "has no window \"Overhead\" \\(neither a \\[WindowNN\\] of that number nor one of that ident\\)"
                  ARGS panel ${module} ${sample_panel} OUT/none.png --window Overhead)

# Two scopes of one aircraft, the first at half its size, the second at its
# own beside it: the module draws both, each with its rings in its place
# (the 40 NM ring, 15 degrees right of north, and the 50 NM ring north),
# the panel's colour between them.
set(two_scopes ${here}/panels/two_scopes/panel.cfg)
set(two_scope_rings 185,31=B4B4B4 156,28=B4B4B4 700,63=B4B4B4 643,56=B4B4B4 320,31=000080)
velmara_command_case(panel_cfg_two_scopes EXIT 0 MATCH "^[^\n]*scopes.png\n$"
                  PNG OUT/scopes.png PROBES ${two_scope_rings} 639,505!0A320A 647,505!0A320A
                  ARGS panel ${module} ${two_scopes} OUT/scopes.png --seconds 1.5)
# They share the aircraft's one display: the heading marker's tool chosen
# and SWR26M picked in the small scope, drawn first, the marker's green
# wedge shows above SWR26M in the large one too, whose own display would
# have picked nothing.
velmara_command_case(panel_cfg_two_scopes_share EXIT 0
                  MATCH "0.500 gauge L:User_Action 4\n.*0.944 module L:Action_Step 2\n.*shared.png"
                  PNG OUT/shared.png PROBES ${two_scope_rings} 639,505=0A320A 647,505=0A320A
                  ARGS panel ${module} ${two_scopes} OUT/shared.png --trace
                       --input ${here}/panels/two_scopes.events --seconds 1.5)

# One aircraft: a click on the switch turns on the lamp, another gauge,
# from its archive, drawn at 80 by 40 (a width alone keeps its aspect);
# before it, the lamp's black shows the panel's colour.
velmara_command_case(panel_cfg_shared_light EXIT 0
                  MATCH "0.500 gauge L:PanelLight 1\n.*light.png"
                  PNG OUT/light.png PROBES 140,25=FF0000 176,56=FF0000 140,65!FF0000 30,30=606060
                  ARGS panel ${module} ${here}/panels/shared/panel.cfg OUT/light.png ${gauges}
                       --trace --input ${here}/panels/switch_click.events --seconds 1)
velmara_command_case(panel_cfg_light_off EXIT 0 MATCH "off.png"
                  PNG OUT/off.png PROBES 140,25=000080
                  ARGS panel ${module} ${here}/panels/shared/panel.cfg OUT/off.png ${gauges})
# Gauges that cannot be found: a warning at each line, and the outline of
# each place (a cross where panel.cfg gives no size).
velmara_command_case(panel_cfg_missing EXIT 0
                  MATCH "panel.cfg:7:1: warning: no gauge folder Default/ or archive Default.cab in [^\n]*; its place is drawn as an outline\n[^\n]*panel.cfg:8:1: warning: the gauge \"SDK.Fuel_Selector\" is one of the C\\+\\+ gauge module SDK.gau, which velmara-sim does not run; its place is drawn as an outline\n.*missing.png"
                  PNG OUT/missing.png
                  PROBES 10,30=FF00FF 69,30=FF00FF 40,10=FF00FF 40,49=FF00FF 40,30=000080
                         150,45=FF00FF 145,50=FF00FF 120,30=606060
                  ARGS panel ${module} ${here}/panels/missing/panel.cfg OUT/missing.png ${gauges})
# A panel.cfg in Windows-1252: its gauge folder's name read as the
# simulators read it.
velmara_command_case(panel_cfg_windows_1252 EXIT 0 MATCH "^[^\n]*1252.png\n$"
                  PNG OUT/1252.png PROBES 40,20=00FF00
                  ARGS panel ${module} ${here}/panels/cp1252/panel.cfg OUT/1252.png)
# gauge-check of a panel: in the order of the panel.cfg's lines, each
# gauge's findings after its line; the lamp reads what the switch writes.
velmara_command_case(gauge_check_panel EXIT 0
                  MATCH "^[^\n]*Note.xml:5:13: warning: L:NoteUnread is written but read by nobody, neither a gauge of the panel nor the module\n[^\n]*panel.cfg:9:1: warning: no gauge folder Default/ or archive Default.cab in [^\n]*\n[^\n]*panel.cfg:11:1: warning: gauge05 is not read: gauge04 is missing, [^\n]*\n[^\n]*panel.cfg:13:1: warning: \\[Vcockpit01\\] is a virtual cockpit's panel: not shown in 2D\n[^\n]*panel.cfg: 3 gauges, 0 errors, 4 warnings\n$"
                  ARGS gauge-check ${module} ${here}/panels/check/panel.cfg ${gauges})
# The panel's run gives the panel.cfg's findings in the order of its lines
# too.
velmara_command_case(panel_cfg_findings_in_line_order EXIT 0
                  MATCH "panel.cfg:9:1: warning: no gauge folder Default/[^\n]*\n[^\n]*panel.cfg:11:1: warning: gauge05 is not read[^\n]*\n[^\n]*panel.cfg:13:1: warning: \\[Vcockpit01\\]"
                  PNG OUT/check.png
                  ARGS panel ${module} ${here}/panels/check/panel.cfg OUT/check.png ${gauges})
# Options of one gauge or of a panel, given for the other.
foreach(option_case
    "panel_cfg_size|--size is for one gauge. a PANEL.cfg gives each gauge its size|panel|${module}|${sample_panel}|OUT/x.png|--size|10x10"
    "panel_gauge_window|--window and --gauges are for a PANEL.cfg, not for one gauge|panel|${module}|${sample_gauge}|OUT/x.png|--window|1"
    "gauge_check_cfg_size|--size is for one gauge. a PANEL.cfg gives each gauge its size|gauge-check|${module}|${sample_panel}|--size|10x10"
    "gauge_check_gauges|--gauges is for a PANEL.cfg, not for one gauge|gauge-check|${module}|${sample_gauge}|--gauges|${here}")
  string(REPLACE "|" ";" option_case "${option_case}")
  list(POP_FRONT option_case name said)
  velmara_command_case(${name} EXIT 2 MATCH "${said}" ARGS ${option_case})
endforeach()
