// Small helpers of the settings encoders: storing fields into a module image
// (frame byte k is element k) in either byte order, and the rejection box that
// every validator shows for a failed check.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/message_box.h"
#include "foundation/real.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/validate.h"

// 16-bit field, high byte at the lower frame byte.
inline void Img_Put16BE(LinkBuf& img, int at, uint16_t v) {
  img[at] = static_cast<uint8_t>(v >> 8);
  img[at + 1] = static_cast<uint8_t>(v);
}
// 16-bit field, low byte at the lower frame byte.
inline void Img_Put16LE(LinkBuf& img, int at, uint16_t v) {
  img[at] = static_cast<uint8_t>(v);
  img[at + 1] = static_cast<uint8_t>(v >> 8);
}
// 24-bit word, bits 16-23 first.
inline void Img_Put24BE(LinkBuf& img, int at, uint32_t v) {
  img[at] = static_cast<uint8_t>(v >> 16);
  img[at + 1] = static_cast<uint8_t>(v >> 8);
  img[at + 2] = static_cast<uint8_t>(v);
}
// 32-bit word, low byte first.
inline void Img_Put32LE(LinkBuf& img, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) img[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// A settings flag as one bit: any non-zero value counts as set.
inline uint32_t Img_Bit(int32_t flag, int bit) { return flag != 0 ? (1u << bit) : 0u; }

// The box of a failed check: error icon, title " ".
inline void Img_Reject(const std::string& text) { Chk_Reject(text); }

// Starts an image from the block just read: every data byte that the
// encoder does not write goes back as the module sent it, never as whatever
// an earlier exchange left in the buffer. The header bytes 0-4 are the
// transaction's.
// (Image_Prefill of the validator contract; bytes past the block are 0.)
inline void Img_PrefillFromReply(LinkBuf& img) {
  if (&img != &gRxBuf) Image_Prefill(img);
}
