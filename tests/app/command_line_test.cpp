// The command line: --simulate[=PROFILE] is the program's one option; any
// other argument is an error that brings the usage text.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

TEST(CommandLine, SimulateWithAndWithoutProfileAndEverythingElseRefused) {
  struct Case {
    std::vector<const char*> args;
    bool simulate;
    const char* profile;
    bool error;
  };
  const Case cases[] = {
      {{"corvan-programmer"}, false, "", false},
      {{"corvan-programmer", "--simulate"}, true, "", false},
      {{"corvan-programmer", "--simulate=g3-ardo"}, true, "g3-ardo", false},
      {{"corvan-programmer", "--simulate="}, true, "", true},
      {{"corvan-programmer", "--help"}, false, "", true},
      {{"corvan-programmer", "-simulate"}, false, "", true},
      {{"corvan-programmer", "--simulate", "-platform", "offscreen"}, true, "", true},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    CommandLine cl = CommandLine_Parse(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(cl.Simulate, c.simulate);
    EXPECT_EQ(cl.Profile, c.profile);
    EXPECT_EQ(!cl.Error.empty(), c.error);
    ASSERT_EQ(cl.Rest.size(), 1u);
    EXPECT_EQ(cl.Rest[0], "corvan-programmer");
  }
  EXPECT_NE(CommandLine_Usage().find("--simulate[=PROFILE]"), std::string::npos);
}
