// The panel system of the simulated host in-process, with the recording
// traffic service registered in it, and the module's traffic state reset as
// at load.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/panel_host.h"
#include "module/module_records.h"
#include "recording_traffic_service.h"
#include "traffic/traffic_list.h"
#include "traffic/traffic_state.h"

class TrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImportTable.table = host.ServicesTable();
    trafficState = TrafficState{};
  }
  void TearDown() override { ImportTable.table = nullptr; }

  void RegisterService() { host.Register("ITrafficInfo", &registered); }
  // Lists are large; tests keep them on the heap, as the display does.
  static std::unique_ptr<TrafficList> MakeList() { return std::make_unique<TrafficList>(); }

  sim::PanelHost host;
  RecordingTrafficService service;
  RegisteredTrafficObject registered{&service};
};
