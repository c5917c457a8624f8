// The reply decoders of every product group on any reply: the settings
// decoders of READ, the speed-control main and extended blocks, the
// identification block's classification and settings, the capability-word
// and pre-read decoders and the fault-report word (the table and the input
// layout: reply_decoders.h). The decoders that read further blocks get
// their replies from the scripted programmer.
#include "fuzz_support.h"
#include "reply_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_ResetLink();
  std::vector<uint8_t> script;
  bool gen2Programmer = false;
  const ReplyDecoder& decoder = ReplyInput_Load(data, size, script, gen2Programmer);
  FuzzPort_Attach(script, gen2Programmer ? FuzzProg_Gen2 : FuzzProg_G3);
  decoder.run();
  FuzzPort_Detach();
  return 0;
}
