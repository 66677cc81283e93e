// The built module file that a test program loads into the simulated host,
// named on its command line by CTest (see velmara_module_test).
#pragma once

#include <string>

namespace testing_support {

const std::string& ModuleUnderTest();

}  // namespace testing_support
