// Screen size classes, the dialog font of each size, the font table and the
// main window's font sizes.
#include "app/screen_size.h"

#include "app/app_state.h"

namespace {

// Lowest desktop height of classes 8 down to 2; below the last: class 1.
constexpr int32_t kClassFloor[] = {1013, 917, 870, 822, 774, 727, 679};

constexpr DialogFontChoice kDialogFont[9] = {
    {"Arial", 8},          // 0: not a size; treated as 3
    {"Arial", 7},          // 1
    {"MS Sans Serif", 8},  // 2
    {"Arial", 8},          // 3
    {"Arial", 9},          // 4
    {"MS Sans Serif", 10}, // 5
    {"Arial", 11},         // 6
    {"Arial", 12},         // 7
    {"MS Sans Serif", 12}, // 8
};

// Font table rows: points and bold flag of entries 1 to 9.
struct FontRow {
  FontEntry Entry[9];
};
constexpr FontRow kRow7 = {{{8, 0}, {9, 0}, {7, 0}, {9, 1}, {8, 1}, {10, 1}, {12, 0}, {12, 1}, {14, 1}}};
constexpr FontRow kRow8 = {{{9, 0}, {10, 0}, {8, 0}, {10, 1}, {9, 1}, {12, 1}, {14, 0}, {14, 1}, {18, 1}}};
constexpr FontRow kRow10 = {{{10, 0}, {12, 0}, {9, 0}, {12, 1}, {10, 1}, {14, 1}, {16, 0}, {16, 1}, {20, 1}}};
constexpr FontRow kRow12 = {{{12, 0}, {14, 0}, {11, 0}, {14, 1}, {12, 1}, {16, 1}, {18, 0}, {18, 1}, {22, 1}}};

}  // namespace

int32_t ScreenSize_ClassFromHeight(int32_t heightPx) {
  int32_t cls = 8;
  for (int32_t floor : kClassFloor) {
    if (heightPx >= floor) return cls;
    --cls;
  }
  return 1;
}

int32_t ScreenSize_Limit(int32_t sizeMax) {
  int32_t limit = sizeMax + 1;
  return limit > 8 ? 8 : limit;
}

void ScreenSize_ApplyCap() {
  if (gScreenSize > gScreenSizeMax + 1) gScreenSize = gScreenSizeMax + 1;
}

DialogFontChoice ScreenSize_DialogFont(int32_t screenSize) {
  if (screenSize < 1 || screenSize > 8) screenSize = 3;
  return kDialogFont[screenSize];
}

void Font_Sizes_By_ScreenSize(int32_t& basePoints) {
  const FontRow* row = &kRow12;
  if (basePoints <= 7)
    row = &kRow7;
  else if (basePoints <= 9)
    row = &kRow8;
  else if (basePoints <= 11)
    row = &kRow10;
  for (int i = 0; i < 9; ++i) FontTable[i + 1] = row->Entry[i];
}

MainWindowFonts ScreenSize_MainWindowFonts(int32_t basePoints) {
  if (basePoints <= 7) return {8, 7, 8};
  if (basePoints == 8) return {9, 8, 9};
  if (basePoints <= 10) return {9, 8, 10};
  return {10, 8, 10};
}

int32_t Font_HeightForPoints(int32_t points, int32_t dpiY) {
  // C++ division truncates toward zero, as the font height rule asks.
  return -(points * dpiY) / 72;
}

UiFont ArialFont_Create(int32_t points) { return UiFont{"Arial", points, false}; }
