// The reply decoders the reply_decoders target runs, and the layout of its
// input (built by the seed maker, taken apart by the target).
//
// Input:
//   OFFSET  SIZE  MEANING
//   0       1     the decoder (index into the table, modulo its size)
//   1       1     bit 0 gGen2Product, bits 1-3 gExtDataStructNo, bit 4 a
//                 Gen 2 programmer (else a G3)
//   2       2     gProducts (low 9 bits), low byte first
//   4       24    the product feature flags, one bit each in list order
//   28      5     the reply header; byte 4 asks for N data bytes
//   33      N     the data (fewer when the input ends first, at most 124)
//   33+N    ...   the script of further replies (fuzz_support.h), for the
//                 decoders that read more blocks themselves
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct ReplyDecoder {
  const char* name;
  void (*run)();  // decodes the reply in gRxBuf
};
// New decoders go at the end, so the corpus keeps its meaning.
extern const ReplyDecoder kReplyDecoders[];
extern const size_t kReplyDecoderCount;
// The index of a decoder by name; kReplyDecoderCount when there is none.
size_t ReplyDecoder_Index(std::string_view name);

// Sets the module state from the input and puts its reply into gRxBuf as
// the transaction leaves one (the length byte says how many data bytes
// arrived, the rest of the buffer is zero); returns the decoder chosen and,
// in script, the further replies.
const ReplyDecoder& ReplyInput_Load(const uint8_t* data, size_t size, std::vector<uint8_t>& script,
                                    bool& gen2Programmer);
// An input for the decoder of that name over the module state and the reply
// in gRxBuf as they are now, with the further replies of script.
std::vector<uint8_t> ReplyInput_Make(std::string_view decoder, const std::vector<uint8_t>& script);
