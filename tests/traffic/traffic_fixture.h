// The in-process panel system with a recording traffic service to register
// in it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "in_process_test.h"
#include "recording_traffic_service.h"
#include "traffic/traffic_list.h"

class TrafficTest : public testing_support::InProcessTest {
 protected:
  void RegisterService() { host.Register("ITrafficInfo", &registered); }
  // Lists are large; tests keep them on the heap, as the display does.
  static std::unique_ptr<TrafficList> MakeList() { return std::make_unique<TrafficList>(); }

  RecordingTrafficService service;
  RegisteredTrafficObject registered{&service};
};
