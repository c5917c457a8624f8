// The operator list file readers on any file content.
//
// The input is written to a file and read by the card, password and
// checklist readers, the access/impact page's data-set reader and the
// checklist editor's reader, each from empty lists. Besides the sanitizers:
// every count stays within its list (the card readers' 10000 and one range
// record with programmable access codes, 2048 otherwise; 520 passwords; 128
// checklist items), a checklist or data set taken is never empty, the engine
// counts add up to the checklist's count, a password record is
// NUL-terminated with bit 15 of its user code set, a checklist text keeps
// its NUL by byte 58, and every message is one of the readers'. Seeds: one
// file of each kind (tests/fuzz/corpus/operator_list_files).
#include <cctype>
#include <string>

#include "fuzz_support.h"
#include "platform/sys/message_box.h"
#include "screens/access/operator_list_files.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

namespace {

bool KnownMessage(const std::string& text) {
  for (const char* known : {"Failure to Open Specified File:  ", "Selected File is NOT a Checklist Main/Master List:  ",
                            "Selected File is NOT a PassWord Main/Master List:  ",
                            "Selected File is NOT an RFID Card Main/Master List:  ",
                            "Selected File is NOT an Access Card Main/Master List:  ",
                            "Selected File is Too Large to Load into the ECM  ",
                            "Selected File holds no RFID Cards: the card list is now empty  "})
    if (text.rfind(known, 0) == 0) return true;
  // The password reader's count of the rows it did not take.
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  return digits > 0 && (text.compare(digits, 21, " row was not taken: t") == 0 ||
                        text.compare(digits, 23, " rows were not taken: t") == 0);
}

void Fresh() {
  Fuzz_ResetLink();
  OperatorLists_Size();
  gAccessCardCount = gPasswordCount = gChecklistCount = 0;
  gAccessCardListPending = gPasswordListPending = gChecklistListPending = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Fuzz_WriteInputFile(data, size);
  if (path.empty()) return 0;
  const int32_t codes = size > 0 ? data[0] & 1 : 0;

  Fresh();
  gPfAcc_ProgrammableAccessCodes = codes;
  ListFile_ReadAccessCards(0, path);
  FUZZ_CHECK(gAccessCardCount >= 0 && gAccessCardCount <= (codes ? 10001 : kAccessCardsProgrammed + 1));
  for (int32_t i = 1; i <= gAccessCardCount; ++i)
    FUZZ_CHECK((AccessCardList[static_cast<size_t>(i)].UserCodeFlags & 0xF9) == 0);

  Fresh();
  gPfAcc_ProgrammableAccessCodes = codes;
  gPfTelem_BigQuill = size > 1 ? data[1] & 1 : 0;
  gPfAcc_ProgrammableAccessCodes2 = size > 1 ? (data[1] >> 1) & 1 : 0;
  ListFile_ReadDataSet(0, path);
  FUZZ_CHECK(gAccessCardCount >= 0 && gAccessCardCount <= (codes ? 10001 : kAccessCardsProgrammed));
  if (gAccessCardListPending == 1) FUZZ_CHECK(gAccessCardCount >= 1);
  gPfTelem_BigQuill = gPfAcc_ProgrammableAccessCodes2 = 0;

  Fresh();
  ListFile_ReadPasswords(0, path);
  FUZZ_CHECK(gPasswordCount >= 0 && gPasswordCount <= kPasswordsTaken);
  for (int32_t i = 1; i <= gPasswordCount; ++i) {
    const PasswordRec& p = PasswordList[static_cast<size_t>(i)];
    FUZZ_CHECK(p.Password[29] == 0 && p.Password[0] > ' ' && (p.UserCode & kPasswordUserCodeBit) != 0);
  }

  Fresh();
  ListFile_ReadChecklist(0, path);
  FUZZ_CHECK(gChecklistCount >= 0 && gChecklistCount <= kChecklistListSize);
  if (gChecklistListPending == 1)
    FUZZ_CHECK(gChecklistEngOffRead + gChecklistEngOnRead == gChecklistCount && gChecklistCount >= 1);
  for (int32_t i = 1; i <= gChecklistCount; ++i)
    FUZZ_CHECK(ChecklistList[static_cast<size_t>(i)].ItemText[kChecklistListTextMax] == 0);

  Fresh();
  bool more = false;
  const int32_t n = ChecklistFile_Read(path, ChecklistEditList.data(), more);
  FUZZ_CHECK(n >= -1 && n <= kChecklistListSize);
  FUZZ_CHECK(!more || n == kChecklistListSize);

  for (const MsgBoxRecord& r : Msg_Recorded()) FUZZ_CHECK(KnownMessage(r.text));
  return 0;
}
