// The PC identity (pc_identity.h).
#include "settings/pc_identity.h"

#include <algorithm>

#include "foundation/bytes.h"

AccntbltyRec gPcIdentity;
std::string gPcMacText;

namespace {

// A NUL-terminated text in a field of N bytes: at most N - 1 characters.
template <size_t N>
void PutText(ByteBlock<N>& field, const std::string& text) {
  // Clearing the whole field first supplies the terminator and zero padding, because the copy
  // below never reaches the last byte.
  field = ByteBlock<N>{};
  const size_t n = std::min(text.size(), N - 1);
  for (size_t i = 0; i < n; ++i) field[i] = static_cast<uint8_t>(text[i]);
}

}  // namespace

void PcIdentity_Reset() {
  gPcIdentity = AccntbltyRec{};
  gPcMacText.clear();
}

void PcIdentity_Record(const std::string& userName, const std::string& computerName,
                       const std::array<uint8_t, 6>& mac, bool hasMac, uint16_t packedDate) {
  PcIdentity_Reset();
  if (hasMac) {
    // The record stores the address in reverse order, so mac[5] lands in byte 0 and mac[0] in byte
    // 5.
    for (size_t i = 0; i < 6; ++i) gPcIdentity.MacAddress[i] = mac[5 - i];
    // This runs only with an address; otherwise the New record keeps the bytes it had, since
    // PcIdentity_Reset does not touch them.
    for (size_t i = 0; i < 6; ++i) gArdoAccntbltyNew.MacAddress[i] = gPcIdentity.MacAddress[i];
    gPcMacText = Bytes6_To_Text(gPcIdentity.MacAddress.data(), 6);
  }
  PutText(gPcIdentity.UserName, userName);
  PutText(gPcIdentity.ComputerName, computerName);
  gPcIdentity.RecordDate = packedDate;
}
