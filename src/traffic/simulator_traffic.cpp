// The simulator's AI traffic, read through the host's traffic service.
#include <algorithm>

#include "host/number_conversion.h"
#include "host/panel_services.h"
#include "host/traffic_info.h"
#include "traffic/traffic_list.h"

namespace {

constexpr const char* kServiceName = "ITrafficInfo";
constexpr double kMetresPerNm = 1852.0;
// The service is asked for, and answers about, this many aircraft at most.
constexpr uint32_t kQueryLimit = TrafficList::kSimulatorSlots;
// The limited mode reports no ground speed; the scope shows this one.
constexpr double kLimitedGroundSpeed = 200.0;
// Callsigns from the service: 15 characters and the terminator.
constexpr size_t kNameBufferSize = 16;

}  // namespace

void TrafficList::BindTrafficService() {
  auto* registered = static_cast<TrafficServiceObject*>(PanelServices::FindCallback(kServiceName));
  if (registered == nullptr) return;
  service_ = static_cast<ITrafficInfo*>(registered->QueryByName(kServiceName));
  if (service_ == nullptr) return;

  ids_.latitude = service_->VariableId("PLANE LATITUDE");
  ids_.longitude = service_->VariableId("PLANE LONGITUDE");
  ids_.altitude = service_->VariableId("PLANE ALTITUDE");
  ids_.indicatedAltitude = service_->VariableId("INDICATED ALTITUDE");
  ids_.verticalSpeed = service_->VariableId("VELOCITY WORLD Y");
  ids_.heightAboveGround = service_->VariableId("PLANE ALT ABOVE GROUND");
  ids_.groundSpeed = service_->VariableId("GROUND VELOCITY");
  ids_.trueHeading = service_->VariableId("PLANE HEADING DEGREES TRUE");
  ids_.magneticHeading = service_->VariableId("PLANE HEADING DEGREES MAGNETIC");
  ids_.callsign = service_->VariableId("ATC ID");

  ids_.degrees = service_->UnitId("DEGREES");
  ids_.feet = service_->UnitId("FEET");
  ids_.feetPerMinute = service_->UnitId("FEET PER MINUTE");
  ids_.knots = service_->UnitId("KNOTS");
}

void TrafficList::QuerySimulator() {
  if (service_ == nullptr) return;
  const uint32_t answer =
      service_->ObjectsInRadius(radiusNm_ * kMetresPerNm, kQueryLimit, objectIds_.data());
  // A larger answer than asked for would run into the network slots.
  simulatorCount_ = std::min(answer, kQueryLimit);
  for (uint32_t i = 0; i < simulatorCount_; ++i) {
    ReadSimulatorAircraft(objectIds_[i], &records_[i]);
  }
}

void TrafficList::ReadSimulatorAircraft(uint32_t object, TrafficRecord* record) {
  // One spare byte, so that the text is terminated whatever the service writes.
  char name[kNameBufferSize + 1] = {};
  // A value the service does not deliver stays 0.
  double latitude = 0.0;
  double longitude = 0.0;
  service_->NumberVariable(object, ids_.latitude, ids_.degrees, &latitude, 0);
  service_->NumberVariable(object, ids_.longitude, ids_.degrees, &longitude, 0);

  double altitude = 0.0;
  double verticalSpeed = 0.0;
  double displayAltitude = 0.0;
  double heading = 0.0;
  double groundSpeed = 0.0;
  if (service_->Mode() != 0) {
    service_->NumberVariable(object, ids_.altitude, ids_.feet, &altitude, 0);
    service_->NumberVariable(object, ids_.trueHeading, ids_.degrees, &heading, 0);
    if (const char* objectName = service_->ObjectName(object)) {
      for (size_t i = 0; i < kNameBufferSize - 1 && objectName[i] != '\0'; ++i) {
        name[i] = objectName[i];
      }
    }
    displayAltitude = altitude;
    groundSpeed = kLimitedGroundSpeed;
  } else {
    service_->NumberVariable(object, ids_.magneticHeading, ids_.degrees, &heading, 0);
    service_->NumberVariable(object, ids_.indicatedAltitude, ids_.feet, &altitude, 0);
    service_->NumberVariable(object, ids_.verticalSpeed, ids_.feetPerMinute, &verticalSpeed, 0);
    service_->NumberVariable(object, ids_.heightAboveGround, ids_.feet, &displayAltitude, 0);
    service_->NumberVariable(object, ids_.groundSpeed, ids_.knots, &groundSpeed, 0);
    service_->TextVariable(object, ids_.callsign, name, kNameBufferSize, 0);
    name[kNameBufferSize - 1] = '\0';
  }

  record->SetPosition(latitude, longitude, altitude);
  record->SetVerticalSpeed(TruncateToInt32(verticalSpeed));
  record->SetDisplayAltitude(TruncateToInt32(displayAltitude));
  record->SetHeading(heading);
  record->SetGroundSpeed(groundSpeed);
  record->SetCallsign(name);
  record->SetSourceKind(kSimulatorTraffic);
}
