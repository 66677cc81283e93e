// The module's side of the measuring tools' dialogue with the gauge. The
// gauge chooses a tool in "User_Action" and moves through its steps in
// "Action_Step"; every frame the module reads both, does the work of that
// pair, and after a pick moves the step on (hit) or back (miss). Nothing of
// the dialogue is kept here but the two points the tracking steps store.
//
// Sections: the tools and the variable ids; the step table (kSteps) and
// the work of a row (DoStep); MouseToScope, ResetAction and FindTargetAt;
// RunInteraction, once per frame.
#include <cmath>
#include <cstring>

#include "display/scope_display.h"
#include "host/number_conversion.h"
#include "host/panel_services.h"
#include "host/panel_variables.h"
#include "interaction/interaction_state.h"

InteractionState interactionState;

namespace {

// The tools, as the gauge numbers them.
enum Tool : int32_t {
  kIdle = 0,
  kOwnAircraftToPoint = 1,
  kAircraftToAircraft = 2,
  kPointToPoint = 3,
  kAircraftMarker = 4,
};

// Half the side of the square around the pointer in which a pick hits.
constexpr float kPickReach = 20.0f;

InteractionState& Variables() {
  InteractionState& state = interactionState;
  if (!state.variableIdsKnown) {
    state.userActionId = PanelServices::NamedVariableId(PanelVariable::kUserAction);
    state.actionStepId = PanelServices::NamedVariableId(PanelVariable::kActionStep);
    state.mouseMoveXId = PanelServices::NamedVariableId(PanelVariable::kMouseMoveX);
    state.mouseMoveYId = PanelServices::NamedVariableId(PanelVariable::kMouseMoveY);
    state.firstPoint = ScreenPoint{};
    state.secondPoint = ScreenPoint{};
    state.variableIdsKnown = true;
  }
  return state;
}

void WriteStep(double step) {
  PanelServices::WriteNamedVariable(interactionState.actionStepId, step);
}

bool IsSlot(int32_t slot) {
  return slot >= 0 && slot < ScopeDisplay::kSlotCount;
}

void CopyCallsign(char* field, const char* callsign) {
  size_t length = 0;
  while (length + 1 < ScopeDisplay::kCallsignSize && callsign[length] != '\0') {
    field[length] = callsign[length];
    ++length;
  }
  field[length] = '\0';
}

// The work of one step of a tool. "Track" stores the pointer as a point,
// "measure" draws a range-and-bearing line, "pick" selects the aircraft at
// a stored point.
enum class Work {
  kTrackFirst,             // first point := pointer
  kTrackSecond,            // second point := pointer
  kMeasureOwnToPointer,    // own aircraft to the pointer, then first point := pointer
  kMeasureOwnToFirst,      // own aircraft to the first point
  kMeasureFirstToPointer,  // first point to the pointer, then second point := pointer
  kMeasureFirstToSecond,   // first point to the second point
  kPickFirst,              // the aircraft at the first point becomes selection 1
  kPickSecond,             // the aircraft at the second point becomes selection 2
  kMeasureSelected,        // selected aircraft 1 to selected aircraft 2
  kMarkSelected,           // heading marker on selected aircraft 1
  kReset,                  // ResetAction: idle, step 0, nothing selected
};

// Step values a row writes back to "Action_Step". Only picks write one, the
// hit or the miss step; ResetAction writes its own 0.
constexpr double kNotWritten = -1.0;

struct StepRow {
  int32_t action;
  int32_t step;
  Work work;
  double stepOnHit;
  double stepOnMiss;
};

// Every (tool, step) pair that does something; any other pair does nothing.
constexpr StepRow kSteps[] = {
    {kOwnAircraftToPoint, 0, Work::kMeasureOwnToPointer, kNotWritten, kNotWritten},
    {kOwnAircraftToPoint, 1, Work::kMeasureOwnToFirst, kNotWritten, kNotWritten},
    {kOwnAircraftToPoint, 2, Work::kReset, kNotWritten, kNotWritten},
    {kAircraftToAircraft, 0, Work::kTrackFirst, kNotWritten, kNotWritten},
    {kAircraftToAircraft, 1, Work::kPickFirst, 2.0, 0.0},
    {kAircraftToAircraft, 2, Work::kTrackSecond, kNotWritten, kNotWritten},
    {kAircraftToAircraft, 3, Work::kPickSecond, 4.0, 2.0},
    {kAircraftToAircraft, 4, Work::kMeasureSelected, kNotWritten, kNotWritten},
    {kAircraftToAircraft, 5, Work::kReset, kNotWritten, kNotWritten},
    {kPointToPoint, 0, Work::kTrackFirst, kNotWritten, kNotWritten},
    {kPointToPoint, 1, Work::kMeasureFirstToPointer, kNotWritten, kNotWritten},
    {kPointToPoint, 2, Work::kMeasureFirstToSecond, kNotWritten, kNotWritten},
    {kPointToPoint, 3, Work::kReset, kNotWritten, kNotWritten},
    {kAircraftMarker, 0, Work::kTrackFirst, kNotWritten, kNotWritten},
    {kAircraftMarker, 1, Work::kPickFirst, 2.0, 0.0},
    {kAircraftMarker, 2, Work::kMarkSelected, kNotWritten, kNotWritten},
    {kAircraftMarker, 3, Work::kReset, kNotWritten, kNotWritten},
};

const StepRow* FindStep(int32_t action, int32_t step) {
  for (const StepRow& row : kSteps)
    if (row.action == action && row.step == step) return &row;
  return nullptr;
}

// The pointer in scope units: y is read first, then x.
ScreenPoint Pointer(ScopeDisplay& display, const InteractionState& state) {
  ScreenPoint point;
  point.y = NarrowToFloat(PanelServices::ReadNamedVariable(state.mouseMoveYId));
  point.x = NarrowToFloat(PanelServices::ReadNamedVariable(state.mouseMoveXId));
  display.MouseToScope(point);
  return point;
}

// A pick at a stored point: the aircraft there is selected and the step
// moves on, or the step goes back when there is none.
void Pick(ScopeDisplay& display, const ScreenPoint& at, int32_t& index, char* callsign,
          const StepRow& row) {
  const int32_t slot = display.FindTargetAt(at);
  if (slot < 0) {
    WriteStep(row.stepOnMiss);
    return;
  }
  index = slot;
  CopyCallsign(callsign, display.traffic->RecordAt(slot)->Callsign());
  WriteStep(row.stepOnHit);
}

void DoStep(ScopeDisplay& display, InteractionState& state, const StepRow& row) {
  const ScreenPoint ownAircraft{};
  switch (row.work) {
    case Work::kTrackFirst:
      state.firstPoint = Pointer(display, state);
      break;
    case Work::kTrackSecond:
      state.secondPoint = Pointer(display, state);
      break;
    case Work::kMeasureOwnToPointer: {
      const ScreenPoint point = Pointer(display, state);
      display.DrawMeasurement(ownAircraft, point);
      state.firstPoint = point;
      break;
    }
    case Work::kMeasureOwnToFirst:
      display.DrawMeasurement(ownAircraft, state.firstPoint);
      break;
    case Work::kMeasureFirstToPointer: {
      const ScreenPoint point = Pointer(display, state);
      display.DrawMeasurement(state.firstPoint, point);
      state.secondPoint = point;
      break;
    }
    case Work::kMeasureFirstToSecond:
      display.DrawMeasurement(state.firstPoint, state.secondPoint);
      break;
    case Work::kPickFirst:
      Pick(display, state.firstPoint, display.selectedIndex1, display.selectedCallsign1, row);
      break;
    case Work::kPickSecond:
      Pick(display, state.secondPoint, display.selectedIndex2, display.selectedCallsign2, row);
      break;
    case Work::kMeasureSelected:
      if (IsSlot(display.selectedIndex1) && IsSlot(display.selectedIndex2))
        display.DrawMeasurement(display.screenPoints[static_cast<size_t>(display.selectedIndex1)],
                                display.screenPoints[static_cast<size_t>(display.selectedIndex2)]);
      break;
    case Work::kMarkSelected:
      display.DrawTargetMarker(display.selectedIndex1);
      break;
    case Work::kReset:
      display.ResetAction();
      break;
  }
}

}  // namespace

void ScopeDisplay::MouseToScope(ScreenPoint& point) {
  point.x -= designWidth * 0.5f;
  point.y -= designHeight * 0.5f;
}

void ScopeDisplay::ResetAction() {
  const InteractionState& state = Variables();
  PanelServices::WriteNamedVariable(state.userActionId, 0.0);
  PanelServices::WriteNamedVariable(state.actionStepId, 0.0);
  selectedIndex2 = 0;
  selectedIndex1 = 0;
  selectedCallsign1[0] = '\0';
  selectedCallsign2[0] = '\0';
}

int32_t ScopeDisplay::FindTargetAt(const ScreenPoint& point) {
  if (traffic == nullptr) return -1;
  // The count is asked again before every test, as the list may say.
  for (int32_t slot = traffic->FirstTargetSlot();
       IsSlot(slot) && static_cast<uint32_t>(slot) < traffic->TotalCount(); ++slot) {
    // A target this frame did not draw (its source switched off, too low
    // to be placed, or a point left behind by an aircraft since gone) is
    // not there to be picked.
    if (!targetShown[static_cast<size_t>(slot)]) continue;
    const ScreenPoint& target = screenPoints[static_cast<size_t>(slot)];
    // Strictly inside on both axes; a point that is not a number is never.
    if (std::fabs(point.x - target.x) < kPickReach && std::fabs(point.y - target.y) < kPickReach)
      return slot;
  }
  return -1;
}

void ScopeDisplay::RunInteraction() {
  InteractionState& state = Variables();
  const int32_t action = TruncateToInt32(PanelServices::ReadNamedVariable(state.userActionId));
  const int32_t step = TruncateToInt32(PanelServices::ReadNamedVariable(state.actionStepId));
  if (step == 0) {
    selectedCallsign1[0] = '\0';
    selectedCallsign2[0] = '\0';
  }
  const StepRow* row = FindStep(action, step);
  if (row != nullptr) DoStep(*this, state, *row);
}
