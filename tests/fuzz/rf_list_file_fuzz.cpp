// The RF-ID list file reader on any file content, and the writer's lists
// read back.
//
// The input is written to a file and read into an empty main list. Besides
// the sanitizers: the count stays within the list's 1000 entries, every
// entry taken has an ID, flags of 0 or 1 and texts without TABs, and a
// refused file leaves the list as it was. Then the input's bytes make a
// small list (IDs not 0, texts of printable characters not starting with a
// blank): written and read back, it gives the same entries, with the
// never-set texts as blanks and the flags as 0 or 1. Seeds: a written main
// list, a master list typed by hand (tests/fuzz/corpus/rf_list_file).
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "screens/receivers/rf_list_files.h"

namespace {

void Text(FuzzBytes& in, char* field, size_t width) {
  const size_t n = in.Byte() % (width + 1);
  std::memset(field, 0, width);
  for (size_t k = 0; k < n; ++k) {
    char c = static_cast<char>(0x21 + in.Byte() % 0x5E);  // '!' to '~'
    if (k > 0 && c == '~') c = ' ';                       // inner blanks, never a leading one
    field[k] = c;
  }
  // The reader drops trailing blanks and pads again; a text ending in
  // blanks reads back the same.
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Fuzz_WriteInputFile(data, size);
  if (path.empty()) return 0;
  static RfIdList list, copy;
  list = RfIdList{};
  list[1].RfId = 77;
  int32_t count = 1;
  const RfListRead r = RfListFile_Read(path, list, count);
  FUZZ_CHECK(r != RfListRead_OpenFailed);
  FUZZ_CHECK(count >= 0 && count <= RfList_Capacity);
  const bool refusedFile = r == RfListRead_NotAList || r == RfListRead_NoRowTaken;
  if (refusedFile) FUZZ_CHECK(count == 1 && list[1].RfId == 77);
  for (int32_t i = 1; !refusedFile && i <= count; ++i) {
    const RfIdRec& e = list[static_cast<size_t>(i)];
    FUZZ_CHECK(e.RfId != 0 && e.ZonePed <= 1 && e.TransFlood <= 1);
    FUZZ_CHECK(std::memchr(e.SiteCode, '\t', sizeof e.SiteCode) == nullptr);
    FUZZ_CHECK(std::memchr(e.DevLocation, '\t', sizeof e.DevLocation) == nullptr);
  }

  FuzzBytes in(data, size);
  const int32_t n = in.Byte() % 12;
  for (int32_t i = 1; i <= n; ++i) {
    RfIdRec& e = list[static_cast<size_t>(i)];
    e.RfId = static_cast<uint32_t>(in.Word()) << 16 | in.Word();
    if (e.RfId == 0) e.RfId = 1;
    e.ZoneNo = in.Byte();
    e.ZonePed = in.Byte();
    e.TransFlood = in.Byte();
    Text(in, e.SiteCode, sizeof e.SiteCode);
    Text(in, e.DevLocation, sizeof e.DevLocation);
  }
  const std::string out = path + ".rf.txt";
  FUZZ_CHECK(RfListFile_Write(out, list, n, (size & 1) != 0));
  int32_t back = -1;
  FUZZ_CHECK(RfListFile_Read(out, copy, back) == RfListRead_Ok);
  FUZZ_CHECK(back == n);
  for (int32_t i = 1; i <= n; ++i) {
    RfIdRec want = list[static_cast<size_t>(i)];
    want.ZonePed = want.ZonePed != 0;
    want.TransFlood = want.TransFlood != 0;
    for (char& c : want.SiteCode) c = c == 0 ? ' ' : c;
    for (char& c : want.DevLocation) c = c == 0 ? ' ' : c;
    FUZZ_CHECK(RfIdRec_Compare(copy[static_cast<size_t>(i)], want) == 0);
  }
  std::remove(out.c_str());
  return 0;
}
