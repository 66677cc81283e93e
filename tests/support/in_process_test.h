// The fixture of every in-process test: the module's code linked into the
// test program, on the simulated host's panel system. The host's services
// table is written into the module's ImportTable, as a host does at load,
// and the module-wide state is as a fresh load leaves it, so that no test
// sees what an earlier one left behind.
#pragma once

#include <gtest/gtest.h>

#include "display/display_state.h"
#include "host/panel_host.h"
#include "interaction/interaction_state.h"
#include "module/module_records.h"
#include "traffic/traffic_state.h"

namespace testing_support {

class InProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImportTable.table = host.ServicesTable();
    interactionState = InteractionState{};
    displayState = DisplayState{};
    trafficState = TrafficState{};
  }
  void TearDown() override { ImportTable.table = nullptr; }

  sim::PanelHost host;
};

}  // namespace testing_support
