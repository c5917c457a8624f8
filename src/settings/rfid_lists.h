// The RF-ID record and the RF-ID lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
