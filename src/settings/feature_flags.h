// The product feature flags (ProductFeatureFlags) and gProducts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
