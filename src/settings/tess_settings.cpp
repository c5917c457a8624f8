// The transmission-lock settings instances and single-instance fields, defined once.
#include "settings/tess_settings.h"

TessarinSettings gTessCur, gTessNew;
TessarinSettings& gTessarinCur = gTessCur;
TessarinSettings& gTessarinNew = gTessNew;

#define TESS_DEFINE(type, name) type name{};
TESS_SINGLE_FIELDS(TESS_DEFINE)
#undef TESS_DEFINE
