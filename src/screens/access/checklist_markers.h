// The checklist editor's markers: a red cross for a critical item and a
// yellow warning triangle with an exclamation mark for a service item, as
// PNG images carried in the program (Ui_SetBitmapData shows them).
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint8_t kChecklistMarkerCritical[];
extern const size_t kChecklistMarkerCriticalSize;
extern const uint8_t kChecklistMarkerService[];
extern const size_t kChecklistMarkerServiceSize;
