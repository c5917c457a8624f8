// The speed-control (Ardo) settings record, its Current and New instances, its record types and single-instance fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
