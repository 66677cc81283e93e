// Target plotting: every target of the traffic list placed on the scope by
// range and bearing from the user's aircraft, the selection followed by
// callsign, and the symbol, velocity vector and data block of each target
// whose source is switched on.
#include <cmath>
#include <cstring>
#include <limits>

#include "display/display_state.h"
#include "display/scope_angles.h"
#include "display/scope_display.h"
#include "host/number_conversion.h"
#include "host/panel_services.h"
#include "host/panel_variables.h"
#include "traffic/great_circle.h"
#include "traffic/own_position.h"

namespace {

constexpr int32_t kLowestPlotted = 100;  // feet; targets at or below are not placed
// The stored point of a target that has no place on the scope.
constexpr float kNoPosition = std::numeric_limits<float>::quiet_NaN();

// Simulator aircraft: a triangle, apex up, circumradius 8.
constexpr float kTriangleApex = 8.0f;
constexpr float kTriangleHalfBase = 6.928f;
constexpr float kTriangleBaseOffset = 4.0f;  // the base lies this far below the point
// Network players: a circle of diameter 11.
constexpr float kCircleDiameter = 11.0f;

// One fifth of the ground speed in knots, at every zoom step.
constexpr double kVectorUnitsPerKnot = 0.002 * 100.0;
// A vector is never drawn longer than this, so that a ground speed out of
// all measure still hands GDI+ coordinates it can draw.
constexpr double kLongestVector = 4096.0;

bool IsFinite(const graphics::Point& point) {
  return std::isfinite(point.X) && std::isfinite(point.Y);
}

// The true bearing in degrees, 0 to below 360, from the bearing value of
// RangeAndBearing.
float TrueBearing(float bearing) {
  return static_cast<float>(
      std::fmod(std::fmod(kFullCircle - bearing, kFullCircle) * kDegreesPerRadian + 360.0, 360.0));
}

// A selected callsign matches a target with exactly the same text. Nothing
// selected (an empty callsign) matches no target, unnamed ones included.
bool IsSelected(const char* selected, const char* callsign) {
  return selected[0] != '\0' && std::strncmp(selected, callsign, ScopeDisplay::kCallsignSize) == 0;
}

bool SwitchOn(int32_t id) {
  return TruncateToInt32(PanelServices::ReadNamedVariable(id)) != 0;
}

double VectorLength(double groundSpeed) {
  const double length = groundSpeed * kVectorUnitsPerKnot;
  if (length > kLongestVector) return kLongestVector;
  if (length < -kLongestVector) return -kLongestVector;
  return length;
}

}  // namespace

int32_t AltitudeBand(int32_t displayAltitude) {
  if (displayAltitude > 40000) return 4;
  if (displayAltitude > 30000) return 3;
  if (displayAltitude > 20000) return 2;
  if (displayAltitude > 10000) return 1;
  return 0;
}

void ScopeDisplay::PlotTargets() {
  if (!displayState.sourceSwitchIdsKnown) {
    displayState.sourceFsaiId = PanelServices::NamedVariableId(PanelVariable::kSourceFsai);
    displayState.sourceHalvexId = PanelServices::NamedVariableId(PanelVariable::kSourceHalvex);
    displayState.sourceSwitchIdsKnown = true;
  }
  // Picks find only what this frame shows.
  targetShown.fill(false);
  if (traffic == nullptr) return;

  graphics::Matrix positionMatrix;
  graphics::Matrix vectorMatrix;
  positionMatrix.Create();
  vectorMatrix.Create();

  const int32_t firstSlot = traffic->FirstTargetSlot();
  const bool simulatorShown = SwitchOn(displayState.sourceFsaiId);
  const bool networkShown = SwitchOn(displayState.sourceHalvexId);
  PanelServices::RefreshTokenVariable(&displayState.magneticVariation);
  const double variation = displayState.magneticVariation.value;

  for (int32_t slot = firstSlot;
       slot < kSlotCount && static_cast<uint32_t>(slot) < traffic->TotalCount(); ++slot) {
    const TrafficRecord* record = traffic->RecordAt(slot);
    if (record == nullptr) break;
    const int32_t altitude = record->DisplayAltitude();
    if (altitude <= kLowestPlotted) continue;
    const int32_t band = AltitudeBand(altitude);

    float rangeNm = 0.0f;
    float bearing = 0.0f;
    RangeAndBearing(ReadOwnPosition().Position(), record->Position(), &rangeNm, &bearing);
    graphics::Point point = graphics::MakePoint(0.0f, -rangeNm * unitsPerNm);
    positionMatrix.SetIdentity();
    // A position the host gave as no number gives no bearing to turn by;
    // GDI+ is handed none, and the point is no number either.
    const float trueBearing = TrueBearing(bearing);
    bool placed = std::isfinite(trueBearing) && IsFinite(point);
    if (placed) {
      positionMatrix.Rotate(trueBearing);
      positionMatrix.TransformPoints(&point, 1);
      placed = IsFinite(point);
    }
    screenPoints[static_cast<size_t>(slot)] =
        placed ? ScreenPoint{point.X, point.Y} : ScreenPoint{kNoPosition, kNoPosition};

    // The selection follows the callsign wherever the target is, so that a
    // selected index never stays on a slot that another aircraft now holds.
    bool highlighted = false;
    if (IsSelected(selectedCallsign1, record->Callsign())) {
      selectedIndex1 = slot;
      highlighted = true;
    }
    if (IsSelected(selectedCallsign2, record->Callsign())) {
      selectedIndex2 = slot;
      highlighted = true;
    }
    // A target without a place on the scope is neither drawn nor picked;
    // the tools draw nothing to it.
    if (!placed) continue;
    const float x = point.X;
    const float y = point.Y;

    const TrafficSourceKind kind = record->SourceKind();
    if (kind == kSimulatorTraffic && simulatorShown) {
      const graphics::Point triangle[] = {
          graphics::MakePoint(x, y - kTriangleApex),
          graphics::MakePoint(x - kTriangleHalfBase, y + kTriangleBaseOffset),
          graphics::MakePoint(x + kTriangleHalfBase, y + kTriangleBaseOffset),
      };
      if (highlighted) {
        graphics.FillPolygon(bandBrushes[band], triangle, 3);
      } else {
        graphics.DrawPolygon(bandPens[band], triangle, 3);
      }
    } else if (kind == kNetworkTraffic && networkShown) {
      const float half = kCircleDiameter / 2.0f;
      if (highlighted) {
        graphics.FillEllipse(bandBrushes[band], x - half, y - half, kCircleDiameter,
                             kCircleDiameter);
      } else {
        graphics.DrawEllipse(bandPens[band], x - half, y - half, kCircleDiameter, kCircleDiameter);
      }
    } else {
      continue;
    }
    targetShown[static_cast<size_t>(slot)] = true;

    // A heading (or variation) of no number, or beyond any angle, and a
    // ground speed of no number leave the vector out.
    const float turn = NarrowToFloat(record->Heading() + variation);
    const float length = static_cast<float>(VectorLength(record->GroundSpeed()));
    if (std::isfinite(turn) && std::isfinite(length)) {
      graphics::Point end = graphics::MakePoint(x, y - length);
      vectorMatrix.SetIdentity();
      vectorMatrix.Translate(x, y);
      vectorMatrix.Rotate(turn);
      vectorMatrix.Translate(-x, -y);
      vectorMatrix.TransformPoints(&end, 1);
      if (IsFinite(end)) graphics.DrawLine(bandPens[band], point, end);
    }

    DrawDataBlock(slot);
  }
}
