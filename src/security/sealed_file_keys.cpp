// The seal constants of the installation: the seal key table, the count
// mask and the text alphabet of sealed firmware files (sealed_file.h).
//
// They are settings of the installation file (platform/sys/
// install_settings.h), never values of the code:
//
//   KEY                              VALUE
//   FwSealKey001 .. FwSealKey256     32 bytes each, 64 hex digits
//   FwSealCountMask                  4 bytes, most significant first
//   FwSealTextAlphabet               128 bytes: the characters of values 0 to 127
//
// A fresh installation generates them at first use (random keys and mask,
// a random order of the allowed characters); an installation that opens the
// maker's files holds the maker's values instead. A value present but
// malformed is refused, not replaced: files sealed with it would no longer
// open.
#include <cstdio>

#include "foundation/text_codecs.h"
#include "platform/crypto/crypto.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/sealed_file.h"

namespace {

const char* kAlphabetKey = "FwSealTextAlphabet";

void SealedFileKeysRefuse(const std::string& key) {
  Msg_Box("The firmware file settings of this installation cannot be read or made: " + key, " ",
          MsgBox_IconError);
}

bool ValidAlphabet(const std::vector<uint8_t>& a) {
  if (a.size() != 128) return false;
  bool seen[256] = {};
  for (uint8_t c : a) {
    if (!Seal_AlphabetCharAllowed(c) || seen[c]) return false;
    seen[c] = true;
  }
  return true;
}

// A random order of the allowed characters, the first 128 of it.
bool GenerateAlphabet(std::vector<uint8_t>& a) {
  std::vector<uint8_t> pool;
  for (int c = 0; c < 256; ++c)
    if (Seal_AlphabetCharAllowed(static_cast<uint8_t>(c))) pool.push_back(static_cast<uint8_t>(c));
  std::string r;
  if (!Rng_Bytes(static_cast<int32_t>(pool.size() * 2), r)) return false;
  for (size_t i = pool.size() - 1; i > 0; --i) {
    unsigned pick = (static_cast<uint8_t>(r[2 * i]) << 8 | static_cast<uint8_t>(r[2 * i + 1])) % (i + 1);
    std::swap(pool[i], pool[pick]);
  }
  a.assign(pool.begin(), pool.begin() + 128);
  std::string hex = Bytes_To_Hex(std::string(a.begin(), a.end()));
  Sys_Install_Set(kAlphabetKey, hex);  // a file that cannot be written still serves this run
  return true;
}

bool LoadAlphabet(std::vector<uint8_t>& a) {
  std::string text = Sys_Install_GetText(kAlphabetKey, "");
  if (text.empty()) return GenerateAlphabet(a);
  if (text.size() != 256 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  std::string bytes = Hex_To_Bytes(text);
  a.assign(bytes.begin(), bytes.end());
  return ValidAlphabet(a);
}

}  // namespace

bool Seal_AlphabetCharAllowed(uint8_t c) { return (c >= 0x21 && c <= 0x7E) || (c >= 0xA1 && c != 0xAD); }

bool SealConstants_Load(SealConstants& sc) {
  std::vector<std::string> keys;
  for (int i = 1; i <= kSealKeyCount; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "FwSealKey%03d", i);
    keys.push_back(name);
  }
  std::vector<std::vector<uint8_t>> table;
  if (!Sys_Install_GetGenerated(keys, 32, table)) {
    SealedFileKeysRefuse("FwSealKey001 .. FwSealKey256");
    return false;
  }
  sc.keyDigits = Bytes_To_Hex(std::string(table[0].begin(), table[0].end()));
  std::vector<uint8_t> mask;
  if (!Sys_Install_GetGenerated("FwSealCountMask", 4, mask)) {
    SealedFileKeysRefuse("FwSealCountMask");
    return false;
  }
  sc.countMask = (uint32_t{mask[0]} << 24) | (uint32_t{mask[1]} << 16) | (uint32_t{mask[2]} << 8) | mask[3];
  std::vector<uint8_t> alphabet;
  if (!LoadAlphabet(alphabet)) {
    SealedFileKeysRefuse(kAlphabetKey);
    return false;
  }
  for (int16_t& v : sc.value) v = -1;
  for (int i = 0; i < 128; ++i) {
    sc.alphabet[i] = static_cast<char>(alphabet[static_cast<size_t>(i)]);
    sc.value[alphabet[static_cast<size_t>(i)]] = static_cast<int16_t>(i);
  }
  return true;
}

std::string Seal_Key_Table(uint16_t /*keyIndex*/) {
  SealConstants sc;
  return SealConstants_Load(sc) ? sc.keyDigits : std::string();
}
