// The module initialised afresh on the in-process panel system, with its
// panel callback at hand.
#pragma once

#include <gtest/gtest.h>

#include "host/module_objects.h"
#include "in_process_test.h"

class ModuleTest : public testing_support::InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    InitializeModule();
    panel = sim::PanelCallbackHandle(host.Registered("VELMARA"));
    ASSERT_TRUE(panel);
    host.ClearCalls();
  }
  void TearDown() override {
    ShutdownModule();
    InProcessTest::TearDown();
  }

  int CallsOf(const std::string& service) const {
    int count = 0;
    for (const auto& call : host.Calls()) count += call.service == service ? 1 : 0;
    return count;
  }

  sim::PanelCallbackHandle panel;
};
