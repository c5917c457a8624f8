// What the test files include, compiled once for all the test programs
// (tests/CMakeLists.txt): the libraries' standard headers, the test
// framework and the standard headers the tests add.
#include "corvan_std.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
