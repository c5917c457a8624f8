// The four numbers of the server address in the identification block.
#include <gtest/gtest.h>

#include "settings/id_block_encode.h"

namespace {

struct IpCase {
  const char* text;
  std::array<uint8_t, 4> bytes;
};

TEST(ServerIp, PartsOfTheAddressText) {
  const IpCase cases[] = {
      {"10.1.2.3", {10, 1, 2, 3}},
      {"10-1-2-3", {10, 1, 2, 3}},
      {"192.168.0.300", {192, 168, 0, 44}},  // low byte
      {"10.1.2.3.6", {10, 1, 2, 4}},         // the last piece is 3.6, rounded
      // Fewer than three separators: missing parts are 0, nothing read past
      // the text.
      {"10.1", {10, 1, 0, 0}},
      {"10", {10, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"10..3", {10, 0, 3, 0}},
      {"a.b.c.d", {0, 0, 0, 0}},
  };
  for (const IpCase& c : cases) EXPECT_EQ(ServerIp_Parts(c.text), c.bytes) << c.text;
}

}  // namespace
