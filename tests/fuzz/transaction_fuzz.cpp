// The transaction reader against a programmer that answers anything: each
// reply is taken from the input (fuzz_support.h, the scripted programmer).
//
// Input: one byte choosing the call (low three bits) and the programmer
// (bit 3: Gen 2, else G3), seven bytes of request header (ID, IDsub, Cmd,
// CmdSub, length, Dat1, Dat2), then the script of replies.
//
// Checks after every call: a reply taken as complete fits the frame buffer
// and the buffer holds zeros past its data, so no decoder can see an earlier
// reply; a failed exchange is never accepted as an echo.
#include "fuzz_support.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/reflash_stream.h"

namespace {

void CheckFrame(int32_t ok, size_t fixedLength) {
  if (!ok) return;
  const size_t end = fixedLength ? fixedLength : 5u + gRxBuf[4];
  FUZZ_CHECK(end <= gRxBuf.size());
  for (size_t i = end; i < gRxBuf.size(); ++i) FUZZ_CHECK(gRxBuf[i] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_ResetLink();
  FuzzBytes in(data, size);
  const uint8_t op = in.Byte();
  RequestHeader h;
  h.Id = in.Byte();
  h.IdSub = in.Byte();
  h.Cmd = in.Byte();
  h.CmdSub = in.Byte();
  h.Len = in.Byte();
  h.Dat1 = in.Byte();
  h.Dat2 = in.Byte();
  FuzzPort_Attach(in.Rest(), (op & 8) ? FuzzProg_Gen2 : FuzzProg_G3);
  for (size_t i = 7; i < gTxBuf.size(); ++i) gTxBuf[i] = static_cast<uint8_t>(i);

  const uint8_t sent = h.Cmd;
  gRequestHeader = h;
  switch (op & 7) {
    case 0:
    default:
      Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
      CheckFrame(gReqOk, 0);
      if (gReqOk == 0) FUZZ_CHECK(!Corvan_ReplyAccepted(sent));
      break;
    case 1:
      Corvan_TransactFixed(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqOk);
      CheckFrame(gReqOk, 6);
      if (gReqOk == 0) FUZZ_CHECK(gReqCmd == LinkErr_NoResponse);
      break;
    case 2:
      // A reply the programmer sends unasked, on a line already open.
      Corvan_Open(gFtHandle);
      Corvan_ReadReply(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
      CheckFrame(gReqOk, 0);
      break;
    case 3:
      gCorvanHighSpeed = h.Dat1 & 1;
      Corvan_ProgrammerVersionText();
      CheckFrame(gReqOk, 0);
      break;
    case 4: {
      std::vector<uint16_t> out;
      const int samples = h.Len % 16;
      Corvan_StreamCapture(h.Id, (h.CmdSub & 1) ? Cmd_StartLogAllOn : Cmd_StartLog, samples, "Data Logging",
                           "Transmission", out);
      FUZZ_CHECK(out.size() == static_cast<size_t>(samples) * kCaptureChannels);
      break;
    }
    case 5:
      Corvan_Open(gFtHandle);
      Corvan_StartGen2Reflash();
      CheckFrame(gReqOk, 6);
      break;
    case 6: {
      // The firmware stream: a few records, each answered by the script.
      gReflashLines = {"", std::string("S10\x04", 4) + "abcd", std::string("S10\x02", 4) + "ef",
                       std::string("S90\x00", 4)};
      gReflashLineCount = static_cast<int32_t>(gReflashLines.size()) - 1;
      gReflashOk = gReflashAbort = 0;
      Corvan_Open(gFtHandle);
      Reflash_Stream([](int, int, const std::string&) {});
      break;
    }
  }
  FuzzPort_Detach();
  return 0;
}
