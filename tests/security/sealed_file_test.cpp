// Sealed firmware files: the 7-bit text encoding, the seal round trip in
// both modes, and refusal of every kind of damaged file before anything is
// decrypted; the installation's seal constants.
#include <filesystem>
#include <fstream>

#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "support/fw_fixture.h"
#include "platform/crypto/crypto.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"

namespace {

class SealedFileTest : public FwFilesTest {
 protected:
  // Seals a small G3-style file in the given mode into the temporary folder
  // and reads its lines back as a caller would (element 0 unused).
  std::vector<std::string> SealedLines(int32_t mode = FwFileMode_Counter, int blocks = 6) {
    plain_ = Fw_PlainBlockFile(blocks, {6, 1, 12}, true);
    std::string path = dir_ + "/sealed.txt";
    EXPECT_TRUE(Fw_File_SealToPath(Fw_Indexed(plain_.lines), static_cast<int32_t>(plain_.lines.size()), path, mode, 1));
    return Fw_Indexed(ReadLines(path));
  }
  static int32_t Open(std::vector<std::string>& lines, int32_t mode = FwFileMode_Counter) {
    int32_t count = static_cast<int32_t>(lines.size()) - 1;
    return Fw_File_Open(lines, count, 0, mode, 0);
  }
  // The character that stands for the next 7-bit value.
  static char OtherChar(char c) {
    SealConstants sc;
    EXPECT_TRUE(SealConstants_Load(sc));
    int v = sc.value[static_cast<uint8_t>(c)];
    return sc.alphabet[(v < 0 ? 0 : v + 1) % 128];
  }
  PlainFirmware plain_;
};

TEST_F(SealedFileTest, TextEncodingGroupsSevenBytesIntoEightCharacters) {
  const struct {
    size_t bytes, chars, trailingBlanks;
  } cases[] = {{0, 0, 0}, {7, 8, 0}, {8, 16, 6}, {128, 152, 5}, {130, 152, 3}, {1, 8, 6}};
  for (const auto& c : cases) {
    std::string bytes(c.bytes, '\x5A');
    std::string text = Text_Encode8(bytes);
    ASSERT_EQ(text.size(), c.chars) << c.bytes;
    size_t blanks = text.size() - (text.find_last_not_of(' ') == std::string::npos ? 0 : text.find_last_not_of(' ') + 1);
    EXPECT_EQ(blanks, c.trailingBlanks) << c.bytes;
    EXPECT_EQ(Text_Decode8(text), bytes) << c.bytes;
    for (char ch : text.substr(0, text.size() - blanks))
      EXPECT_TRUE(Seal_AlphabetCharAllowed(static_cast<uint8_t>(ch)));
  }
  // Any byte values come back.
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Text_Decode8(Text_Encode8(all)), all);
}

TEST_F(SealedFileTest, DecodingCountsEveryFillCharacterAsOneByteLess) {
  std::string text = Text_Encode8("ABCDEFGHIJKLMN");  // two full groups
  ASSERT_EQ(text.size(), 16u);
  std::string gap = text;
  gap[3] = ' ';  // a blank in the middle of the first group
  EXPECT_EQ(Text_Decode8(gap).size(), 13u);
  EXPECT_EQ(Text_Decode8(gap).substr(6), "HIJKLMN");  // the second group whole
  EXPECT_EQ(Text_Decode8(text + "x").size(), 14u);  // a single last character is ignored
  EXPECT_EQ(Text_Decode8(text.substr(0, 11)).size(), 9u);  // a fragment of 3: 2 bytes
  // A fill character in any group of twenty (a data line's length): that
  // group gives a byte less, the groups before and after it come back whole.
  std::string twenty;
  for (int i = 0; i < 140; ++i) twenty += static_cast<char>(i * 37 + 11);
  const std::string whole = Text_Encode8(twenty);
  ASSERT_EQ(whole.size(), 160u);
  for (size_t at = 0; at < whole.size(); ++at) {
    std::string filled = whole;
    filled[at] = ' ';
    const std::string back = Text_Decode8(filled);
    const size_t group = at / 8;
    ASSERT_EQ(back.size(), 139u) << at;
    EXPECT_EQ(back.substr(0, 7 * group), twenty.substr(0, 7 * group)) << at;
    EXPECT_EQ(back.substr(7 * group + 6), twenty.substr(7 * group + 7)) << at;
  }
}

TEST_F(SealedFileTest, SealThenOpenGivesThePlainLinesBackInBothModes) {
  for (int32_t mode : {FwFileMode_Counter, FwFileMode_Cfb}) {
    std::vector<std::string> lines = SealedLines(mode);
    int32_t count = static_cast<int32_t>(lines.size()) - 1;
    ASSERT_EQ(count, static_cast<int32_t>(plain_.data.size()) + kSealLines) << "comments are dropped";
    std::vector<std::string> seal(lines.end() - kSealLines, lines.end());
    EXPECT_EQ(seal[1], ";");
    EXPECT_EQ(seal[2], plain_.lines.back());  // the version line as it was
    EXPECT_EQ(seal[3], ";");
    EXPECT_EQ(seal[0].size(), 152u);
    EXPECT_EQ(seal[4].size(), 152u);
    ASSERT_EQ(Open(lines, mode), FwFile_Opened) << mode;
    EXPECT_EQ(gFwSealLineCount, static_cast<uint32_t>(count));
    for (size_t i = 0; i < plain_.data.size(); ++i) EXPECT_EQ(lines[i + 1], plain_.data[i]) << mode << " line " << i + 1;
    EXPECT_EQ(std::vector<std::string>(lines.end() - kSealLines, lines.end()), seal);
    EXPECT_TRUE(Msg_Recorded().empty());
  }
}

// A file of more data lines than one decryption run takes (about 64 KiB of
// cipher text, some 500 lines) opens to its plain lines in both modes, read
// into an array or loaded from its folder; a line that fails in a later run
// refuses the whole file, which stays as it was read.
TEST_F(SealedFileTest, LongFilesOpenWholeAndALineFailingLateRefusesAll) {
  const int kBlocks = 1300;
  for (int32_t mode : {FwFileMode_Cfb, FwFileMode_Counter}) {  // the counter-mode file stays
    std::vector<std::string> lines = SealedLines(mode, kBlocks);
    std::vector<std::string> seal(lines.end() - kSealLines, lines.end());
    ASSERT_EQ(Open(lines, mode), FwFile_Opened) << mode;
    ASSERT_EQ(lines.size(), plain_.data.size() + kSealLines + 1) << mode;
    for (size_t i = 0; i < plain_.data.size(); ++i) ASSERT_EQ(lines[i + 1], plain_.data[i]) << mode << " line " << i + 1;
    EXPECT_EQ(std::vector<std::string>(lines.end() - kSealLines, lines.end()), seal) << mode;
  }
  std::vector<std::string> loaded;
  int32_t count = 0;
  ASSERT_EQ(ReflashFile_Load("sealed.txt", dir_, loaded, count), FwFile_Opened);
  std::vector<std::string> opened = Fw_Indexed(ReadLines(dir_ + "/sealed.txt"));
  ASSERT_EQ(Open(opened), FwFile_Opened);
  EXPECT_EQ(count, static_cast<int32_t>(opened.size()) - 1);
  EXPECT_EQ(loaded, opened);

  // The cipher fails at data line 1000 (after the stream's set-up and 999 pieces).
  const std::vector<std::string> asRead = Fw_Indexed(ReadLines(dir_ + "/sealed.txt"));
  for (bool load : {false, true}) {
    std::vector<std::string> lines = load ? std::vector<std::string>{"old"} : asRead;
    Msg_ResetRecorder();
    Crypt_TestFail(CryptFault_Cipher, 1, 1000);
    EXPECT_EQ(load ? ReflashFile_Load("sealed.txt", dir_, lines, count) : Open(lines), FwFile_DecryptError) << load;
    Crypt_TestFail(CryptFault_Cipher, 0);
    EXPECT_EQ(lines, asRead) << load;
    EXPECT_EQ(Texts(), std::vector<std::string>{"Decrypt password different than encrypt password"}) << load;
  }
}

// A seal made by hand from the format's description (the sealer needs at
// least two data lines): no data line, and one data line, which opens as
// the first piece of a stream that is never ended.
std::vector<std::string> HandSealed(const std::vector<std::string>& data, const std::string& versionLine) {
  SealConstants sc;
  EXPECT_TRUE(SealConstants_Load(sc));
  std::string pass = Hex_To_Bytes(sc.keyDigits), hmacKey(32, '\x42'), salt(35, '\x01'), start(16, '\x02');
  uint16_t inc = 3;
  std::vector<std::string> lines(1);
  for (const std::string& d : data) {
    std::string c;
    EXPECT_TRUE(Aes_Ecb_Encrypt(d, pass, 3, c));
    std::string tail = c.substr(c.size() - 53);
    start = tail.substr(0, 16);
    salt = tail.substr(16, 35);
    inc = static_cast<uint16_t>(static_cast<uint8_t>(tail[51]) | static_cast<uint8_t>(tail[52]) << 8);
    lines.push_back(Text_Encode8With(sc, c.substr(0, c.size() - 53)));
  }
  uint32_t n = static_cast<uint32_t>(data.size()) + 5;
  std::string header(2, '\x77');
  for (int i = 0; i < 4; ++i) header += static_cast<char>((n ^ sc.countMask) >> (8 * i));
  header += salt + start + hmacKey + "\x10";
  header += static_cast<char>(inc & 0xFF);
  header += static_cast<char>(inc >> 8);
  header += std::string("\x07\x00\x55\x66", 4);
  std::string filler = Text_Encode8With(sc, std::string(130, '\x33')), mac, none;
  EXPECT_TRUE(Hash_Digest("SHA256", "", hmacKey, 1, none));
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(Hash_Digest("SHA256", lines[i], "", 2, none));
  EXPECT_TRUE(Hash_Digest("SHA256", header, "", 2, none));
  EXPECT_TRUE(Hash_Digest("SHA256", ";" + versionLine + ";", "", 2, none));
  EXPECT_TRUE(Hash_Digest("SHA256", filler, "", 3, mac));
  for (const std::string& l : {Text_Encode8With(sc, header + mac), std::string(";"), versionLine, std::string(";"), filler})
    lines.push_back(l);
  return lines;
}

TEST_F(SealedFileTest, SealsOfNoOrOneDataLineOpen) {
  std::string version = Fw_VersionLine({3, 2, 10});
  std::vector<std::string> empty = HandSealed({}, version);
  std::vector<std::string> before = empty;
  EXPECT_EQ(Open(empty), FwFile_Opened);
  EXPECT_EQ(empty, before);

  std::string line = Fw_Block(0x60, 0x2000);
  std::vector<std::string> one = HandSealed({line}, version);
  ASSERT_EQ(Open(one), FwFile_Opened);
  EXPECT_EQ(one[1], line);
  EXPECT_EQ(one[4], version);
}

// Every way a stored byte can differ: each refused before anything is
// decrypted, with the array left as it was read.
TEST_F(SealedFileTest, DamagedFilesAreRefusedAndLeftAsRead) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::string>&);
    int32_t result;
  };
  static const auto N = [](std::vector<std::string>& l) { return l.size() - 1; };
  const Case cases[] = {
      {"a character of a data line", [](auto& l) { l[2][10] = OtherChar(l[2][10]); }, FwFile_AuthError},
      {"a character of the last data line", [](auto& l) { l[N(l) - 5][0] = OtherChar(l[N(l) - 5][0]); },
       FwFile_AuthError},
      {"a blank removed from a data line's end",
       [](auto& l) {
         for (size_t i = 1; i + 5 <= N(l); ++i)
           if (l[i].back() == ' ') return l[i].pop_back();
         l[1].pop_back();
       },
       FwFile_AuthError},
      {"the first \";\"", [](auto& l) { l[N(l) - 3] = ":"; }, FwFile_AuthError},
      {"the version line", [](auto& l) { l[N(l) - 2][20] = '9'; }, FwFile_AuthError},
      {"the second \";\"", [](auto& l) { l[N(l) - 1] += " "; }, FwFile_AuthError},
      {"the filler line", [](auto& l) { l[N(l)][40] = OtherChar(l[N(l)][40]); }, FwFile_AuthError},
      {"a blank removed from the filler line", [](auto& l) { l[N(l)].pop_back(); }, FwFile_AuthError},
      {"the header's random bytes", [](auto& l) { l[N(l) - 4][0] = OtherChar(l[N(l) - 4][0]); }, FwFile_AuthError},
      {"the header's HMAC", [](auto& l) { l[N(l) - 4][140] = OtherChar(l[N(l) - 4][140]); }, FwFile_AuthError},
      {"the header's masked line count", [](auto& l) { l[N(l) - 4][3] = OtherChar(l[N(l) - 4][3]); },
       FwFile_SizeError},
      {"the header cut in half", [](auto& l) { l[N(l) - 4].resize(76); }, FwFile_AuthError},
      {"characters added to the header", [](auto& l) { l[N(l) - 4] += l[N(l) - 4].substr(0, 8); },
       FwFile_AuthError},
      {"a line added", [](auto& l) { l.insert(l.begin() + 2, l[1]); }, FwFile_SizeError},
      {"a line removed", [](auto& l) { l.erase(l.begin() + 2); }, FwFile_SizeError},
      {"the seal line missing", [](auto& l) { l.pop_back(); }, FwFile_SizeError},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = SealedLines();
    c.damage(lines);
    std::vector<std::string> before = lines;
    Msg_ResetRecorder();
    EXPECT_EQ(Open(lines), c.result) << c.what;
    EXPECT_EQ(lines, before) << c.what;
    EXPECT_TRUE(Msg_Recorded().empty()) << c.what;
  }
}

TEST_F(SealedFileTest, BlanksRemovedFromTheHeaderLineChangeNothing) {
  std::vector<std::string> lines = SealedLines();
  std::string& header = lines[lines.size() - 5];
  ASSERT_EQ(header.substr(header.size() - 5), "     ");
  header.resize(header.size() - 5);
  ASSERT_EQ(Open(lines), FwFile_Opened);
  EXPECT_EQ(lines[1], plain_.data[0]);
}

TEST_F(SealedFileTest, ShortFilesAndTheRecordedCountAfterASizeError) {
  std::vector<std::string> four = {"", "a", "b", "c", "d"};
  gFwSealLineCount = 99;
  EXPECT_EQ(Open(four), FwFile_SizeError);
  EXPECT_EQ(gFwSealLineCount, 0u);

  std::vector<std::string> lines = SealedLines();
  uint32_t recorded = static_cast<uint32_t>(lines.size() - 1);
  lines.insert(lines.begin() + 1, lines[1]);
  EXPECT_EQ(Open(lines), FwFile_SizeError);
  EXPECT_EQ(gFwSealLineCount, recorded);  // what the seal says, also after result 1
}

// A file sealed under another installation's key, or opened in the other
// mode, passes the seal (neither check involves the key) but does not
// decrypt: it is refused, never handed on as wrong plain lines.
TEST_F(SealedFileTest, WrongKeyOrModeIsRefusedNotDecryptedIntoGarbage) {
  std::vector<std::string> lines = SealedLines();
  std::vector<std::string> before = lines;
  EXPECT_EQ(Open(lines, FwFileMode_Cfb), FwFile_DecryptError);
  EXPECT_EQ(lines, before);

  // The same installation with only key entry 1 changed.
  std::string other = dir_ + "/other.conf";
  std::filesystem::copy_file(installPath_, other);
  Sys_Install_SetPath(other);
  ASSERT_TRUE(Sys_Install_Set("FwSealKey001", std::string(64, 'A')));
  Msg_ResetRecorder();
  EXPECT_EQ(Open(lines), FwFile_DecryptError);
  EXPECT_EQ(lines, before);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Decrypt password different than encrypt password"});

  Sys_Install_SetPath(installPath_);
  EXPECT_EQ(Open(lines), FwFile_Opened);
}

TEST_F(SealedFileTest, AFailingRandomSourceOrCipherMakesNoFile) {
  PlainFirmware plain = Fw_PlainBlockFile(4, {6, 1, 12});
  std::vector<std::string> lines = Fw_Indexed(plain.lines);
  int32_t count = static_cast<int32_t>(plain.lines.size());
  std::string path = dir_ + "/never.txt";
  SealConstants sc;
  ASSERT_TRUE(SealConstants_Load(sc));  // the installation's values exist before the draws are counted
  // The draws of a seal: the spare word, the HMAC key and the key index;
  // the cipher stream's salt, starting block and increment; then the
  // header's random bytes and the filler. A failure of the first, of the
  // starting block or of the filler each stops the seal.
  for (int before : {0, 4, 9}) {
    Msg_ResetRecorder();
    Crypt_TestFail(CryptFault_Random, 1, before);
    EXPECT_FALSE(Fw_File_SealToPath(lines, count, path, FwFileMode_Counter, 1)) << before;
    Crypt_TestFail(CryptFault_Random, 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << before;
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded().back().text.rfind("The firmware file was not sealed: ", 0), 0u) << before;
  }
  Msg_ResetRecorder();
  Crypt_TestFail(CryptFault_Cipher, 1, 2);  // the second data line
  EXPECT_FALSE(Fw_File_SealToPath(lines, count, path, FwFileMode_Counter, 1));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Texts().front(), "EnCryption failed");
  // The array a caller hands Fw_File_Seal is left alone as well.
  std::vector<std::string> before = lines;
  Crypt_TestFail(CryptFault_Random, 1, 9);
  EXPECT_FALSE(Fw_File_Seal(lines, count, 0, FwFileMode_Counter, 1));
  EXPECT_EQ(lines, before);
}

TEST_F(SealedFileTest, InputTheFormatCannotHoldIsNotSealed) {
  PlainFirmware good = Fw_PlainBlockFile(3, {6, 1, 12});
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* why;
  } cases[] = {
      {"no version line", {good.lines.begin(), good.lines.end() - 1}, "no version line"},
      {"one data line", {good.lines[4], good.lines.back()}, "fewer than two data lines"},
      {"no end record", {good.lines[1], good.lines[2], good.lines.back()}, "no end record"},
      {"data after the end record", {good.lines[1], good.lines[4], good.lines[2], good.lines.back()},
       "data after the end record (line 3)"},
  };
  for (const auto& c : cases) {
    Msg_ResetRecorder();
    std::vector<std::string> lines = Fw_Indexed(c.lines);
    std::vector<std::string> before = lines;
    EXPECT_FALSE(Fw_File_Seal(lines, static_cast<int32_t>(c.lines.size()), 0, FwFileMode_Counter, 1)) << c.what;
    EXPECT_EQ(lines, before) << c.what;
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string("The firmware file was not sealed: ") + c.why}) << c.what;
  }
}

TEST_F(SealedFileTest, SealConstantsAreTheInstallationsGeneratedOnceAndKept) {
  std::string k = Seal_Key_Table(1);
  ASSERT_EQ(k.size(), 64u);
  EXPECT_EQ(k.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  for (uint16_t index : {0, 2, 256, 257, 65535}) EXPECT_EQ(Seal_Key_Table(index), k) << index;

  std::vector<std::string> file = ReadLines(installPath_);
  auto has = [&file](const std::string& key) {
    for (const std::string& l : file)
      if (l.rfind(key + "=", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("FwSealKey001"));
  EXPECT_TRUE(has("FwSealKey256"));
  EXPECT_TRUE(has("FwSealCountMask"));
  EXPECT_TRUE(has("FwSealTextAlphabet"));

  // A new run reads the same values.
  Sys_Install_Reload();
  EXPECT_EQ(Seal_Key_Table(1), k);

  // A malformed alphabet is refused, not replaced (files sealed with it
  // would no longer open).
  ASSERT_TRUE(Sys_Install_Set("FwSealTextAlphabet", std::string(256, '4')));
  Msg_ResetRecorder();
  std::vector<std::string> lines = {"", "a", "b", "c", "d", "e"};
  int32_t count = 5;
  EXPECT_EQ(Fw_File_Open(lines, count, 0, FwFileMode_Counter, 0), FwFile_DecryptError);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "The firmware file settings of this installation cannot be read or made: FwSealTextAlphabet"});
  EXPECT_EQ(Sys_Install_GetText("FwSealTextAlphabet", ""), std::string(256, '4'));
}

TEST_F(SealedFileTest, ListingWritesThePlainLinesAsHex) {
  std::vector<std::string> lines = SealedLines(FwFileMode_Counter, 2);
  int32_t count = static_cast<int32_t>(lines.size()) - 1;
  std::string path = dir_ + "/listing.txt";
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, path, FileMode_Output));
  ASSERT_EQ(Fw_File_Open(lines, count, f, FwFileMode_Counter, 1), FwFile_Opened);
  ASSERT_TRUE(File_Close(f));
  std::vector<std::string> listing = ReadLines(path);
  ASSERT_EQ(listing.size(), 3u + plain_.data.size() + 5u);
  EXPECT_EQ(listing[1], std::string(24, 'x'));
  EXPECT_EQ(listing[3], Bytes_To_Hex(plain_.data[0]));
  EXPECT_EQ(listing[listing.size() - 3], plain_.lines.back());
}

}  // namespace
