// The module's side of the measuring tools' dialogue with the gauge. The
// gauge chooses a tool in "User_Action" and moves through its steps in
// "Action_Step"; every frame the module reads both, does the work of that
// pair, and after a pick moves the step on (hit) or back (miss). Nothing of
// the dialogue is kept here but the two points the tracking steps store.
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

  // The pointer in scope units: y is read first, then x.
  const auto pointer = [this, &state]() {
    ScreenPoint point;
    point.y = NarrowToFloat(PanelServices::ReadNamedVariable(state.mouseMoveYId));
    point.x = NarrowToFloat(PanelServices::ReadNamedVariable(state.mouseMoveXId));
    MouseToScope(point);
    return point;
  };
  // A pick at a stored point: the aircraft there is selected and the step
  // moves on, or the step goes back when there is none.
  const auto pick = [this](const ScreenPoint& at, int32_t& index, char* callsign, double hitStep,
                           double missStep) {
    const int32_t slot = FindTargetAt(at);
    if (slot < 0) {
      WriteStep(missStep);
      return;
    }
    index = slot;
    CopyCallsign(callsign, traffic->RecordAt(slot)->Callsign());
    WriteStep(hitStep);
  };
  // The first aircraft, on to step 2 or back to 0; the second, on to step 4
  // or back to 2 with the first pick kept.
  const auto pickFirst = [&]() {
    pick(state.firstPoint, selectedIndex1, selectedCallsign1, 2.0, 0.0);
  };
  const auto pickSecond = [&]() {
    pick(state.secondPoint, selectedIndex2, selectedCallsign2, 4.0, 2.0);
  };
  const ScreenPoint ownAircraft{};

  switch (action) {
    case kOwnAircraftToPoint:
      if (step == 0) {
        const ScreenPoint point = pointer();
        DrawMeasurement(ownAircraft, point);
        state.firstPoint = point;
      } else if (step == 1) {
        DrawMeasurement(ownAircraft, state.firstPoint);
      } else if (step == 2) {
        ResetAction();
      }
      break;

    case kAircraftToAircraft:
      if (step == 0) {
        state.firstPoint = pointer();
      } else if (step == 1) {
        pickFirst();
      } else if (step == 2) {
        state.secondPoint = pointer();
      } else if (step == 3) {
        pickSecond();
      } else if (step == 4) {
        if (IsSlot(selectedIndex1) && IsSlot(selectedIndex2))
          DrawMeasurement(screenPoints[static_cast<size_t>(selectedIndex1)],
                          screenPoints[static_cast<size_t>(selectedIndex2)]);
      } else if (step == 5) {
        ResetAction();
      }
      break;

    case kPointToPoint:
      if (step == 0) {
        state.firstPoint = pointer();
      } else if (step == 1) {
        const ScreenPoint point = pointer();
        DrawMeasurement(state.firstPoint, point);
        state.secondPoint = point;
      } else if (step == 2) {
        DrawMeasurement(state.firstPoint, state.secondPoint);
      } else if (step == 3) {
        ResetAction();
      }
      break;

    case kAircraftMarker:
      if (step == 0) {
        state.firstPoint = pointer();
      } else if (step == 1) {
        pickFirst();
      } else if (step == 2) {
        DrawTargetMarker(selectedIndex1);
      } else if (step == 3) {
        ResetAction();
      }
      break;

    default:  // idle, and any tool the module does not have
      break;
  }
}
