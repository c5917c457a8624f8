// Certificate files, PEM and Base64 (see cert_pem.h).
#include "security/cert_pem.h"

#include <vector>

#include "foundation/open_file_dialog.h"
#include "foundation/text_file.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "security/cert_der.h"
#include "security/cert_image.h"
#include "security/cert_records.h"
#include "security/cert_trace.h"

std::array<uint8_t, kCertFileDataSize> gCertFileData{};
std::array<CertFileEntry, 6> gCertFileTable{};
std::array<std::string, 6> gCertFilePaths;
const uint8_t* gCertDerPtr = nullptr;

const std::array<PemMarker, 3> gPemMarkers = {{
    {1, "-----BEGIN CERTIFICATE-----", "-----END CERTIFICATE-----"},
    {2, "-----BEGIN PRIVATE KEY-----", "-----END PRIVATE KEY-----"},
    {3, "-----BEGIN RSA PRIVATE KEY-----", "-----END RSA PRIVATE KEY-----"},
}};

namespace {

constexpr std::array<uint8_t, 128> MakeBase64Table() {
  std::array<uint8_t, 128> t{};
  for (auto& v : t) v = 0xFF;
  for (int i = 0; i < 26; ++i) {
    t['A' + i] = static_cast<uint8_t>(i);
    t['a' + i] = static_cast<uint8_t>(26 + i);
  }
  for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<uint8_t>(52 + i);
  t['+'] = 62;
  t['/'] = 63;
  return t;
}

bool IsLineSpace(uint8_t c) { return c == '\r' || c == '\n' || c == ' '; }

bool HasCertExtension(const std::string& path) {
  if (path.size() < 3) return false;
  std::string ext = path.substr(path.size() - 3);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == "der" || ext == "pem" || ext == "crt" || ext == "cer";
}

}  // namespace

const std::array<uint8_t, 128> gBase64DecodeTable = MakeBase64Table();

int32_t X509_Init() {
  for (std::vector<uint8_t>* b :
       {&gCertNameValue, &gCertModulus, &gCertExponent, &gCertSignature, &gCertTbsHash, &gCertDerBuf})
    Cert_ResizeBuffer(*b, 3);
  gCertDerPtr = nullptr;
  gCertFileTable = {};
  return 1;
}

int32_t X509_ChooseCertFiles(UiHandle owner, std::string& folder, uint16_t& count,
                             std::array<std::string, kCertFilesMax>& names) {
  static const char* const kFilter =
      "der Files (*.der)|*.der|pem Files (*.pem)|*.pem|Cert Files (*.crt)|*.crt|"
      "Cert Files (*.cer)|*.cer|All Files (*.*)|*.*|";
  count = 0;
  std::string answer;
  uint32_t flags = kOfn_AllowMultiSelect | kOfn_Explorer;
  if (OpenFileDialog(owner, "Open x509 Certificate File", answer, Sys_CurrentFolder(), kFilter, "der", flags) ==
      0)
    return 0;
  std::string::size_type nul = answer.find('\0');
  if (nul == std::string::npos) {
    std::string::size_type cut = answer.find_last_of("\\/");
    folder = cut == std::string::npos ? std::string() : answer.substr(0, cut + 1);
    names[0] = cut == std::string::npos ? answer : answer.substr(cut + 1);
    count = 1;
  } else {
    folder = answer.substr(0, nul);
    while (nul != std::string::npos && count < kCertFilesMax) {
      std::string::size_type next = answer.find('\0', nul + 1);
      names[count++] = answer.substr(nul + 1, next == std::string::npos ? std::string::npos : next - nul - 1);
      nul = next;
    }
  }
  // The separator the folder is written with ("\\" in the system's own
  // texts, "/" in what the file system hands back).
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/'))
    folder += folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos ? '/' : '\\';
  return count > 0 ? 1 : 0;
}

uint16_t X509_ReadCertFile(UiHandle owner, std::array<uint8_t, kCertFileDataSize>& data,
                           std::array<CertFileEntry, 6>& table) {
  std::string folder;
  uint16_t count = 0;
  std::array<std::string, kCertFilesMax> names;
  if (X509_ChooseCertFiles(owner, folder, count, names) == 0 || count == 0) return 0;
  uint16_t read = 0;
  size_t used = 0;
  for (uint16_t i = 0; i < count; ++i) {
    std::string path = folder + names[i];
    if (!HasCertExtension(path)) {
      Msg_Box("Selected File MUST have a .der, .pem, .crt, or .cer extension - " + path, " ", MsgBox_IconError);
      continue;
    }
    std::vector<uint8_t> bytes;
    if (!File_ReadAllBytes(path, bytes)) {
      Msg_Box("Failure to Open Specified File:  " + path, " ", MsgBox_IconError);
      continue;
    }
    if (bytes.size() > data.size() - used) {
      Msg_Box("Selected Certificate Files are Too Large to Import Together - " + path, " ", MsgBox_IconError);
      continue;
    }
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(used));
    table[read] = CertFileEntry{static_cast<uint32_t>(bytes.size()), data.data() + used};
    gCertFilePaths[read] = path;
    used += bytes.size();
    ++read;
  }
  return read;
}

int16_t DecodeCertFile(const uint8_t* content, uint32_t length, uint32_t& derLength) {
  uint16_t kind = 0;
  return DecodeBase64File(content, length, derLength, kind);
}

int16_t DecodeBase64File(const uint8_t* content, uint32_t length, uint32_t& derLength, uint16_t& kind) {
  Cert_Trace("In - DecodeBase64File -  ");
  kind = 0;
  int16_t status = 0;
  uint32_t from = 0, to = length;
  for (const PemMarker& m : gPemMarkers) {
    const uint16_t beginLen = LenStr(m.pBegin);
    if (length < beginLen || CmpStr(content, m.pBegin, beginLen) != 0) continue;
    status = -12;
    from = beginLen;
    while (from < to && IsLineSpace(content[from])) ++from;
    while (to > from && IsLineSpace(content[to - 1])) --to;
    const uint16_t endLen = LenStr(m.pEnd);
    if (to - from < endLen || CmpStr(content + to - endLen, m.pEnd, endLen) != 0) return status;
    to -= endLen;
    while (to > from && IsLineSpace(content[to - 1])) --to;
    if (Base64_Decode(content + from, to - from, &derLength) == 0) {
      kind = m.u16Kind;
      status = 0;
    }
    break;
  }
  if (kind == 0) {
    gCertDerPtr = content + from;
    derLength = to - from;
  }
  return status;
}

int16_t Base64_Decode(const uint8_t* body, uint32_t length, uint32_t* derLength) {
  Cert_Trace("In - Base64_Decode -  ");
  if (body == nullptr || derLength == nullptr) return -1;
  std::vector<uint8_t> work;
  work.reserve(length);
  if (length == 0) {
    Cert_TraceNum("In - Base64_Decode - FOR LOOP:  u32EncLength = ", length);
  }
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t c = body[i];
    if (IsLineSpace(c)) continue;
    if (c >= 0x80) {
      Cert_TraceNum("In - Base64_Decode - ERROR Character above 0x7F at u32Index = ", i);
      return -1;
    }
    work.push_back(c);
  }
  const uint32_t n = static_cast<uint32_t>(work.size());
  uint32_t decoded = n * 3 / 4;
  if (n >= 1 && work[n - 1] == '=') {
    work[n - 1] = 'A';
    if (decoded > 0) --decoded;
    if (n >= 2 && work[n - 2] == '=') {
      work[n - 2] = 'A';
      if (decoded > 0) --decoded;
    }
  }
  // A last group of fewer than four characters is completed with "A".
  while (work.size() % 4 != 0) work.push_back('A');
  const uint32_t groups = static_cast<uint32_t>(work.size() / 4);
  // One certificate is at most 65,535 bytes.
  if (groups * 3 > 65535) {
    Cert_TraceNum("In - Base64_Decode - ERROR Body too long, u32EncLength = ", length);
    return -1;
  }
  Cert_ResizeBuffer(gCertDerBuf, groups * 3 + 1);
  Cert_Trace("Going into - Base64_DecodeBlock -  ");
  for (uint32_t g = 0; g < groups; ++g) Base64_DecodeBlock(work.data() + 4 * g, gCertDerBuf.data() + 3 * g);
  Cert_Trace("Exited from - Base64_DecodeBlock -  ");
  *derLength = decoded;
  gCertDerPtr = gCertDerBuf.data();
  return 0;
}

void Base64_DecodeBlock(const uint8_t* in, uint8_t* out) {
  auto v = [&](int i) -> unsigned { return in[i] < 0x80 ? gBase64DecodeTable[in[i]] : 0xFFu; };
  unsigned a = v(0), b = v(1), c = v(2), d = v(3);
  out[0] = static_cast<uint8_t>((a << 2) + (b >> 4));
  out[1] = static_cast<uint8_t>((b << 4) + (c >> 2));
  out[2] = static_cast<uint8_t>((c << 6) + d);
}
