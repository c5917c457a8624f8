// The root-certificate image and the certificate import (see cert_image.h).
#include "security/cert_image.h"

#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "security/cert_decode.h"
#include "security/cert_der.h"
#include "security/cert_dump.h"
#include "security/cert_pem.h"
#include "security/cert_trace.h"

std::array<uint8_t, 8193> gRootCertImage{};
std::array<uint8_t, 8193> gCertReadBackBuf{};
const std::array<uint8_t, 16> gRootImageSignature = {0x11, 0xF1, 0x12, 0xF2, 0x13, 0xF3, 0x14, 0xF4,
                                                     0x15, 0xF5, 0x16, 0xF6, 0x17, 0xF7, 0x18, 0xF8};

namespace {

constexpr size_t kListingEntries = 101;

int64_t Address(const void* p) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p)); }

void PutTime(uint8_t* p, const CertTimeRecord& t) {
  const uint8_t bytes[8] = {static_cast<uint8_t>(t.u16Year), static_cast<uint8_t>(t.u16Year >> 8),
                            t.u8Month,
                            t.u8Day,
                            t.u8Hour,
                            t.u8Minute,
                            t.u8Second,
                            0};
  CpyMem(p, bytes, 8);
}

void PutLe(uint8_t* p, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Adds a line to the list of imported certificates.
void ListLine(UiHandle dlg, const std::string& text) { Ui_ListAdd(dlg, IDC_X509_ImportedList, text); }

}  // namespace

uint32_t Cert_EntrySize(const RootCertRecord& root) {
  if (root.u8KeyType == kRootKey_Rsa) return 44u + root.u16KeyLen1 + root.u16KeyLen2;
  if (root.u8KeyType == kRootKey_Ec) return 44u + 2u * (root.u16KeyLen2 <= 33 ? root.u16KeyLen2 : 33);
  return 36;
}

int16_t Cert_Write_Words(uint8_t* image, uint32_t& offset, const RootCertRecord& root) {
  if (offset + Cert_EntrySize(root) > kRootImageSize) return -1;
  uint8_t* p = image + offset;
  CpyMem(p, root.Subject.au8NameSha1, 20);
  PutTime(p + 20, root.NotBefore);
  PutTime(p + 28, root.NotAfter);
  if (root.u8KeyType == kRootKey_Rsa) {
    PutLe(p + 36, 1, 4);
    PutLe(p + 40, root.u16KeyLen1, 2);
    PutLe(p + 42, root.u16KeyLen2, 2);
    if (root.KeyData.pModulus) CpyMem(p + 44, root.KeyData.pModulus, root.u16KeyLen1);
    if (root.KeyData.pExponent) CpyMem(p + 44 + root.u16KeyLen1, root.KeyData.pExponent, root.u16KeyLen2);
  } else if (root.u8KeyType == kRootKey_Ec) {
    const uint16_t c = root.u16KeyLen2 <= 33 ? root.u16KeyLen2 : 33;
    PutLe(p + 36, 2, 4);
    PutLe(p + 40, root.u16KeyLen1, 2);
    PutLe(p + 42, c, 2);
    CpyMem(p + 44, root.KeyData.au8Point, 2 * c);
  }
  offset += Cert_EntrySize(root);
  if (offset % 4 != 0) {
    Cert_TraceNum("Write, Word Allign 32-bit:    ", offset);
    offset = (offset + 3) / 4 * 4;
  }
  return 0;
}

int16_t GetRootCertificate(const uint8_t* content, uint32_t length, RootCertRecord& root, X509Cert& cert) {
  Cert_Trace("In - GetRootCertificate -  ");
  uint32_t derLength = 0;
  int16_t status = DecodeCertFile(content, length, derLength);
  if (status != 0) {
    Msg_Box("Invalid certificate!", " ", MsgBox_IconError);
  } else if (derLength > 0xFFFF) {
    status = -12;
    Msg_Box("Invalid certificate!", " ", MsgBox_IconError);
  } else {
    status = CryptoX509CertDecode(gCertDerPtr, static_cast<uint16_t>(derLength), root, cert);
    if (status == 0) {
      std::string subject;
      NulTerm_To_String(root.Subject.au8CommonName, subject, 64);
      Msg_Box("Found Certificate: " + subject, " ", MsgBox_IconInformation);
    }
  }
  if (status != 0) Cert_Trace("In -  X509Cert_Decode Fail - Returning from CryptoX509CertDecode = ");
  return status;
}

int16_t WriteRootCertificate(const uint8_t* content, uint32_t length, RootCertRecord& root, X509Cert& cert) {
  Cert_TraceNum("In -  WriteRootCertificate - Cert Address 2 = ", Address(content));
  if (GetRootCertificate(content, length, root, cert) != 0) {
    Cert_Trace("In -  X509Cert_Decode Fail - Returning from GetRootCertificate = ");
    return -1;
  }
  return 0;
}

uint16_t X509_Import(UiHandle dlg) {
  const uint16_t n = X509_ReadCertFile(dlg, gCertFileData, gCertFileTable);
  X509_TraceFileCreate();
  if (n == 0) {
    X509_TraceFileClose();
    return 0;
  }
  uint8_t* image = gRootCertImage.data();
  SetMem(image, 0xFF, static_cast<int32_t>(kRootImageSize));
  CpyMem(image, gRootImageSignature.data(), 16);
  uint8_t count[4];
  PutLe(count, n, 4);
  CpyMem(image + 16, count, 4);
  uint32_t offset = kRootImageHeader;

  ListLine(dlg, " ");
  ListLine(dlg, "\tImported x509 Certificate");
  ListLine(dlg, " ");
  RootCertRecord root{};
  X509Cert cert{};
  Cert_TraceNum("X509Root_Array Address = ", Address(&root));

  std::array<std::vector<std::string>, kCertFilesMax> listings;
  std::string failure;
  for (uint16_t i = 0; i < n; ++i) {
    const CertFileEntry& file = gCertFileTable[i];
    Cert_TraceNum("X509Root_Array Address1 = ", Address(&root));
    Cert_TraceNum("Cert Address1 = ", Address(file.pData));
    if (WriteRootCertificate(file.pData, file.u32Length, root, cert) != 0) {
      failure = "Certificate Decode Error, Check this X509 Certificate - " + gCertFilePaths[i];
    } else if (Cert_Write_Words(image, offset, root) != 0) {
      failure = "Root Certificate Flash is Full  - " + gCertFilePaths[i];
    }
    std::vector<std::string>& lines = listings[i];
    lines.assign(kListingEntries, " ");
    lines.resize(static_cast<size_t>(X509Cert_Dump(cert, lines)));
    if (!failure.empty()) {
      Cert_Trace("In - X509Cert_Decode Fail - Returning from WriteRootCertificate ");
      break;
    }
  }

  if (!failure.empty()) {
    // Nothing of a failed import may reach a module.
    SetMem(image, 0xFF, static_cast<int32_t>(kRootImageSize));
    Msg_Box(failure, " ", MsgBox_IconError);
    X509_TraceFileClose();
    return 0;
  }
  for (uint16_t k = 1; k <= n; ++k) {
    const std::string header = "\tDecoded x509 Certificate " + Cert_Str(k);
    for (const std::string& line : {std::string(" "), header, std::string(" ")}) {
      ListLine(dlg, line);
      Cert_TraceRaw(line);
    }
    for (const std::string& line : listings[k - 1]) {
      ListLine(dlg, line);
      Cert_TraceRaw(line);
    }
  }
  X509_TraceFileClose();
  return n;
}
