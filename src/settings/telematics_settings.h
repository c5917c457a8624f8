// The telematics settings record, the fault report and the module clock rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
