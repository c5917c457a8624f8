// The idle-control settings record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
