// The CAN APPS scaling of the vehicle CAN definition in use: the raw
// range of the CAN throttle value and what the graphs and the capture into
// the speed settings scale it by. The chassis CAN screens set them when a
// vehicle's CAN definition is applied; until then the default definition
// leaves the raw range 0 to 1.
#pragma once

#include <cstdint>

#include "foundation/real.h"

extern int32_t gCanAppsRawMin;       // the smallest raw CAN throttle value
extern int32_t gCanAppsRawMax;       // the largest
extern Real gCanAppsFullScale;       // max(|min|, |max|) / 0.9
extern Real gCanAppsNegFullScale;    // -gCanAppsFullScale when min < 0, else 0
extern Real gCanAppsGain;            // the definition's gain word / 256
extern Real gCanAppsOffset;          // offset in counts of a 4096 scale

// Sets the raw range and the two full scales that follow from it.
void CanApps_SetRawRange(int32_t rawMin, int32_t rawMax);
// Back to the default definition's values.
void CanAppsScaling_Reset();

// CAN span routines of a CanBusRec (can_span.cpp): Span from AppsMin and
// AppsMax, and SpanOffset from Span and AppsMax. The module decoders and the
// settings-file reader derive the two reals with them.
Real Rx_Field_A(int32_t& a, int32_t& b);
Real Rx_Field_B(Real& x, int32_t& n);
