// The re-flash screens' fonts (screen_fonts.h).
#include "security/screen_fonts.h"

namespace {

SecurityFontSource gSource = nullptr;

// Points and bold of entries 1 to 9 at the default screen size.
constexpr struct {
  int points;
  bool bold;
} kDefault[10] = {{8, false}, {9, false}, {10, false}, {8, false}, {10, true},
                  {9, true},  {12, true}, {14, false}, {14, true}, {18, true}};

}  // namespace

void Security_SetFontSource(SecurityFontSource source) { gSource = source; }

UiFont Security_Font(int entry) {
  if (entry < 1 || entry > 9) entry = 1;
  if (gSource) return gSource(entry);
  return UiFont{"Arial", kDefault[entry].points, kDefault[entry].bold};
}
