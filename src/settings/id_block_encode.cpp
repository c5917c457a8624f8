// Pieces of the identification-block images: the server address of the
// large telematics rows.
#include "settings/id_block_encode.h"

#include <cstdlib>

#include "foundation/real.h"

namespace {

uint8_t PieceByte(const std::string& piece) {
  if (piece.empty()) return 0;
  char* end = nullptr;
  const long double v = std::strtold(piece.c_str(), &end);
  if (end == nullptr || *end != '\0') return 0;
  return Low8(Real_RoundEven(static_cast<Real>(v)));
}

}  // namespace

std::array<uint8_t, 4> ServerIp_Parts(const std::string& text) {
  static const char kSeparators[] = "-+*/:;,.?";
  std::array<uint8_t, 4> out{};
  size_t from = 0;
  for (int part = 0; part < 4; ++part) {
    if (from > text.size()) break;  // fewer than three separators: the rest stays 0
    const size_t sep = part < 3 ? text.find_first_of(kSeparators, from) : std::string::npos;
    const size_t to = sep == std::string::npos ? text.size() : sep;
    out[static_cast<size_t>(part)] = PieceByte(text.substr(from, to - from));
    from = sep == std::string::npos ? text.size() + 1 : sep + 1;
  }
  return out;
}
