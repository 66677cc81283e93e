// A panel system for in-process tests: the simulated host's services table
// written into the module's ImportTable, and the module initialised afresh.
#pragma once

#include <gtest/gtest.h>

#include "host/module_objects.h"
#include "host/panel_host.h"
#include "module/module_records.h"

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImportTable.table = host.ServicesTable();
    InitializeModule();
    panel = sim::PanelCallbackHandle(host.Registered("VELMARA"));
    ASSERT_TRUE(panel);
    host.ClearCalls();
  }
  void TearDown() override {
    ShutdownModule();
    ImportTable.table = nullptr;
  }

  int CallsOf(const std::string& service) const {
    int count = 0;
    for (const auto& call : host.Calls()) count += call.service == service ? 1 : 0;
    return count;
  }

  sim::PanelHost host;
  sim::PanelCallbackHandle panel;
};
