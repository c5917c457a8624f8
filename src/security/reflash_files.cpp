// Loading the re-flash files, their checks and the version line
// (reflash_files.h).
#include "security/reflash_files.h"

#include <algorithm>
#include <string_view>

#include "foundation/crc.h"
#include "foundation/text_file.h"
#include "link/reflash_stream.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "security/sealed_file.h"

namespace {

const char* kDataFolder = "c:\\users\\public\\documents\\Corvan_6xx";
const char* kDataFolderOld = "c:\\Documents and Settings\\All Users\\Documents\\Corvan_6xx";

std::string Pair(const std::string& sub) {
  return std::string(kDataFolder) + sub + ";" + kDataFolderOld + sub;
}

const char* kGen2File = "CorvanCode_6xx_Encr.txt";
const char* kGen2File506 = "CorvanCode_6xx_56_Encr.txt";
const char* kG3File = "Corvan_G3_Code_6xx.txt";
const char* kModuleFiles[kEcmFamilies + 1] = {"", "QuillZone_ECMCode_6xx.txt", "QuillMini_ECMCode_6xx.txt",
                                              "QuillMax_ECMCode_6xx.txt", "Rd1CANIO_ECMCode_6xx.txt"};
const char* kModuleLabels[kEcmFamilies + 1] = {"", "QuillZone", "QuillMini", "QuillMax", "Rd1CANIO"};
const char* kFamilyNames[kEcmFamilies + 1] = {"", "QuillZone", "QuillMini", "QuillMax", "Ardo1 CAN"};

const char* kNotInstalled =
    "CorVan is NOT installed in the proper location on your computer. Un-install and then re-install at the "
    "recommended location. Error = ";

constexpr size_t kMinDataLine = 3;  // at least one byte and its CRC
constexpr size_t kMinVersionLine = 5;
constexpr int32_t kCheckAhead = 16;  // lines between a line's fetch and its check

// The message of an opening result for a file, by its name in the message
// and the suffix its messages carry.
void ShowOpenResult(int32_t result, const std::string& name, const std::string& suffix) {
  const char* what = result == FwFile_SizeError  ? "File Size Error"
                     : result == FwFile_AuthError ? "File Authentication Error, HMacs are Different"
                                                  : "File Decryption Error";
  Msg_Box(name + ": " + what + suffix, "", MsgBox_IconError);
}

// The text after the first x ("" when x is absent), before it (all when absent).
std::string After(const std::string& t, const std::string& x) {
  size_t at = t.find(x);
  return at == std::string::npos ? std::string() : t.substr(at + x.size());
}
std::string Before(const std::string& t, const std::string& x) {
  size_t at = t.find(x);
  return at == std::string::npos ? t : t.substr(0, at);
}

// The decimal value of the leading digits after blanks; 0 without digits.
uint16_t Number(const std::string& t) {
  size_t i = t.find_first_not_of(' ');
  uint32_t v = 0;
  for (; i != std::string::npos && i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = std::min<uint32_t>(v * 10 + static_cast<uint32_t>(t[i] - '0'), 0xFFFF);
  return static_cast<uint16_t>(v);
}

uint16_t Component(const std::string& t, bool letterRule) {
  if (letterRule && t > "9") return static_cast<uint16_t>(static_cast<uint8_t>(t[0]) - 'A' + 10);
  return Number(t);
}

}  // namespace

int32_t gReflashFileResult = kReflashFileNotFound;

uint32_t gProgFwSealLineCount = 0;
int32_t gProgFwSealResult = kReflashFileNotFound;
int32_t gProgFwIntact = 0;
uint16_t gProgFwFileVersion[3] = {0, 0, 0};
std::string gProgFwFileDate;

EcmReflashFile gEcmReflashFiles[kEcmFamilies + 1];

void ReflashFiles_SetSearchLists() {
  gDataSearch = Pair("");
  gCorvanG3ReflashSearch = Pair("\\CorvanG3_ReFlash");
  gEcmReflashSearch = Pair("\\ECM_ReFlash");
}

const char* Ecm_FileLabel(int32_t family) { return family >= 1 && family <= kEcmFamilies ? kModuleLabels[family] : ""; }
const char* Ecm_FamilyName(int32_t family) { return family >= 1 && family <= kEcmFamilies ? kFamilyNames[family] : ""; }

int32_t ReflashFile_Load(const std::string& fileName, const std::string& searchList, std::vector<std::string>& lines,
                         int32_t& count, std::string* path) {
  std::string found = Sys_SearchPath(searchList, fileName);
  if (path) *path = found;
  if (found.empty()) return kReflashFileNotFound;
  // The file is read as one text (a programmer file of megabytes written
  // into memory once) and its lines looked at in place; only the lines the
  // caller keeps become strings of their own: the plain lines once they
  // have all decrypted, else the lines as read.
  SysFileBytes text;
  std::vector<std::string_view> read(1);  // element 0 unused
  if (!TextFile_ReadLineViews(found, text, read)) {
    if (path) path->clear();
    return kReflashFileNotFound;
  }
  count = static_cast<int32_t>(read.size() - 1);
  std::vector<std::string> plain;
  const int32_t result = Fw_File_OpenViews(read, count, FwFileMode_Counter, plain);
  if (result == FwFile_Opened) {
    plain.insert(plain.end(), read.begin() + static_cast<long>(plain.size()), read.end());
    lines = std::move(plain);
  } else {
    lines.assign(read.begin(), read.end());
  }
  return result;
}

bool ReflashFiles_LoadGen2(Gen2FileUse use, bool tellMissing) {
  const char* name = use == Gen2File_Downgrade506 ? kGen2File506 : kGen2File;
  std::vector<std::string> lines;
  int32_t count = 0;
  int32_t r = ReflashFile_Load(name, gDataSearch, lines, count);
  gReflashFileResult = r;
  if (r == FwFile_Opened) {
    gReflashLines = std::move(lines);
    gReflashLineCount = count - kSealLines;
    gReflashLines.resize(static_cast<size_t>(gReflashLineCount) + 1);  // the records only
    return true;
  }
  // Neither a missing file nor one that failed its seal may leave earlier
  // lines (the 5.06 firmware of a downgrade) or undecrypted lines behind.
  gReflashLines.assign(1, std::string());
  gReflashLineCount = 0;
  if (r == kReflashFileNotFound) {
    if (tellMissing)
        Msg_Box(std::string(kNotInstalled) + (use == Gen2File_StartUp ? "Corvan Re-Flash File Not Found" : "File Not Found"),
              " ", MsgBox_IconError);
  } else {
    ShowOpenResult(r, "Corvan_6xx", " - Corvan Re-Flash File Error");
  }
  return false;
}

bool ReflashFiles_LoadG3() {
  gProgFwLineCount = 0;
  gProgFwSealLineCount = 0;
  int32_t r = ReflashFile_Load(kG3File, gCorvanG3ReflashSearch, gProgFwLines, gProgFwLineCount);
  gProgFwSealResult = r;
  if (r == kReflashFileNotFound) {
    gProgFwLines.assign(1, std::string());
    Msg_Box("No Corvan_G3 Re-Flash File is Installed. Error = File Not Found", " ", MsgBox_IconError);
    return false;
  }
  gProgFwSealLineCount = gFwSealLineCount;
  if (r != FwFile_Opened) ShowOpenResult(r, "Corvan_G3", "");
  return r == FwFile_Opened;
}

void ReflashFiles_LoadProgrammerFiles() {
  ReflashFiles_LoadGen2(Gen2File_StartUp);
  ReflashFiles_LoadG3();
}

void ReflashFiles_LoadModules() {
  int missing = 0;
  for (int f = 1; f <= kEcmFamilies; ++f) {
    EcmReflashFile& slot = gEcmReflashFiles[f];
    slot.Path.clear();
    slot.LineCount = 0;
    slot.Lines.assign(1, std::string());
    int32_t r = ReflashFile_Load(kModuleFiles[f], gEcmReflashSearch, slot.Lines, slot.LineCount, &slot.Path);
    slot.SealResult = r;
    if (r == kReflashFileNotFound) {
      ++missing;
      continue;
    }
    slot.SealLineCount = gFwSealLineCount;
    if (r != FwFile_Opened) ShowOpenResult(r, kModuleLabels[f], "");
  }
  if (missing == kEcmFamilies)
    Msg_Box("No Re-Flash Files are Installed. Error = File Not Found", " ", MsgBox_IconError);
}

void ReflashFile_SetCrc() {
  Crc16_SetParams(0x755B, 0, 0, 0, 0);
  Crc16_BuildTable();
}

void ReflashFile_ParseVersionLine(const std::string& line, bool letterRule, uint16_t version[3], std::string& date) {
  std::string t = After(line, "Version ");
  version[0] = Component(Before(t, "."), letterRule);
  t = After(t, ".");
  version[1] = Component(Before(t, "."), letterRule);
  t = After(t, ".");
  version[2] = Component(Before(t, "-"), letterRule);
  t = After(After(t, " - "), " - ");
  date = Before(t, ",");
}

int32_t ReflashFile_CheckLines(const std::vector<std::string>& lines, int32_t count, uint32_t recorded) {
  // Fewer than five lines hold no complete seal: nothing to check against.
  if (count < kSealLines || static_cast<int32_t>(lines.size()) <= count) return 0;
  const int32_t last = count - kSealLines;
  for (int32_t i = 1; i <= last; ++i) {
    // A line's text lies wherever the heap had room for it: the text of a
    // line further on is fetched while this one is checked.
    if (i + kCheckAhead <= last) __builtin_prefetch(lines[static_cast<size_t>(i + kCheckAhead)].data());
    const std::string& l = lines[static_cast<size_t>(i)];
    if (!l.empty() && l[0] == ';') continue;
    // A line that cannot hold its CRC, or would not fit the frame buffer,
    // is as damaged as one whose CRC differs.
    if (l.size() < kMinDataLine || l.size() > static_cast<size_t>(kLinkBufSize) ||
        Crc16_Of_Record(l) != Rec_Word_Value(l))
      return 0;
  }
  const std::string& v = lines[static_cast<size_t>(count - 2)];
  if (v.size() < kMinVersionLine || Crc16_Of_Text(v) != Hex4_Tail_Value(v)) return 0;
  int64_t n = count;
  if (static_cast<int64_t>(recorded) > n + 1 || static_cast<int64_t>(recorded) < n - 1) return 0;
  return 1;
}

int32_t ReflashFile_Check(const std::vector<std::string>& lines, int32_t count, uint32_t recorded, int32_t sealResult,
                          bool letterRule, uint16_t version[3], std::string& date) {
  int32_t intact = ReflashFile_CheckLines(lines, count, recorded);
  if (sealResult != FwFile_Opened) intact = 0;
  if (count >= kSealLines && static_cast<int32_t>(lines.size()) > count)
    ReflashFile_ParseVersionLine(lines[static_cast<size_t>(count - 2)], letterRule, version, date);
  return intact;
}

int32_t ReflashFile_ParseVersion() {
  if (gProgFwLineCount == 0) return 0;
  ReflashFile_SetCrc();
  return ReflashFile_Check(gProgFwLines, gProgFwLineCount, gProgFwSealLineCount, gProgFwSealResult, false,
                           gProgFwFileVersion, gProgFwFileDate);
}

uint16_t Str_ToByteBuf(LinkBuf& buf, const std::string& line, int32_t start) {
  if (start < 0) start = 0;
  size_t room = static_cast<size_t>(kLinkBufSize) > static_cast<size_t>(start) ? kLinkBufSize - static_cast<size_t>(start) : 0;
  size_t n = std::min(line.size(), room);
  std::copy(line.begin(), line.begin() + static_cast<long>(n), buf.begin() + start);
  return static_cast<uint16_t>(line.size());
}
