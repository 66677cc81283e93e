// main() of the test programs that load the built module: takes the module
// file from the command line and readies the host's GDI+.
#include <gtest/gtest.h>

#include <cstdio>

#include "module_under_test.h"
#include "render/frame_canvas.h"

namespace {
std::string modulePath;
}

const std::string& testing_support::ModuleUnderTest() {
  return modulePath;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
    return 2;
  }
  modulePath = argv[1];
  sim::StartHostGdiplus();
  return RUN_ALL_TESTS();
}
