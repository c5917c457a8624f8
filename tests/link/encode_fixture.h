// Fixture for the validator and encoder tests: the decoder fixture's clean
// state (every settings record, flag and link global at zero, a simulator
// behind a Gen 2 programmer), plus the validators' own state, an image
// buffer full of a marker byte and no block read yet.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "decode_fixture.h"
#include "settings/scaling_state.h"
#include "platform/sys/message_box.h"
#include "settings/validate.h"

class EncodeTest : public DecodeTest {
 protected:
  static constexpr uint8_t kStale = 0xA5;  // what earlier frames left in the image

  void SetUp() override {
    DecodeTest::SetUp();
    Validate_ResetState();
    ScalingState_Reset();
    gTxBuf.fill(kStale);
    gRxBuf.fill(0);
    Msg_ResetRecorder();
  }

  // The block the dispatch read just before the validator: n data bytes of
  // value fill.
  static void BlockRead(int n, uint8_t fill) {
    gRxBuf.fill(0);
    gRxBuf[4] = static_cast<uint8_t>(n);
    for (int k = 5; k < 5 + n; ++k) gRxBuf[static_cast<size_t>(k)] = fill;
  }

  // The image bytes from frame byte first on.
  static std::vector<uint8_t> Bytes(int first, int count) {
    return std::vector<uint8_t>(gTxBuf.begin() + first, gTxBuf.begin() + first + count);
  }

  static std::vector<std::string> Boxes() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
  // Exactly one box with text, the error icon and the title " ".
  static void ExpectOneError(const std::string& text) {
    ASSERT_EQ(Msg_Recorded().size(), 1u) << text;
    EXPECT_EQ(Msg_Recorded()[0].text, text);
    EXPECT_EQ(Msg_Recorded()[0].title, " ");
    EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, unsigned{MsgBox_IconError});
  }
  // Nothing of the image past the header was written.
  static void ExpectImageUntouched() {
    for (int k = 0; k < kLinkBufSize; ++k) ASSERT_EQ(gTxBuf[static_cast<size_t>(k)], kStale) << "byte " << k;
  }
};
