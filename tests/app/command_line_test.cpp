// --simulate[=PROFILE] is taken off the command line; the rest goes on.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

TEST(CommandLine, SimulateWithAndWithoutProfile) {
  struct Case {
    std::vector<const char*> args;
    bool simulate;
    const char* profile;
    size_t rest;
    bool error;
  };
  const Case cases[] = {
      {{"corvan-programmer"}, false, "", 1, false},
      {{"corvan-programmer", "--simulate"}, true, "", 1, false},
      {{"corvan-programmer", "--simulate=g3-ardo"}, true, "g3-ardo", 1, false},
      {{"corvan-programmer", "-platform", "offscreen", "--simulate"}, true, "", 3, false},
      {{"corvan-programmer", "--simulate="}, true, "", 1, true},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    CommandLine cl = CommandLine_Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(cl.Simulate, c.simulate);
    EXPECT_EQ(cl.Profile, c.profile);
    EXPECT_EQ(cl.Rest.size(), c.rest);
    EXPECT_EQ(!cl.Error.empty(), c.error);
    EXPECT_EQ(cl.Rest[0], "corvan-programmer");
  }
}
