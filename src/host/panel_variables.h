// Names of the panel (local) variables through which the gauge and the
// module talk. The host's names, passed exactly as written here.
#pragma once

namespace PanelVariable {
constexpr const char kZoomStep[] = "ZoomStep0";        // read: zoom step 6 to 20
constexpr const char kSourceFsai[] = "SourceFSAI";     // read: simulator traffic shown
constexpr const char kSourceHalvex[] = "SourceHALVEX"; // read: network players shown
constexpr const char kUserAction[] = "User_Action";    // read and written: measuring tool
constexpr const char kActionStep[] = "Action_Step";    // read and written: step of the tool
constexpr const char kMouseMoveX[] = "Mouse_Move_X";   // read: pointer x, 0 to 1252
constexpr const char kMouseMoveY[] = "Mouse_Move_Y";   // read: pointer y, 0 to 1104
}  // namespace PanelVariable
