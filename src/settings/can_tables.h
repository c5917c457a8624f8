// Fixed CAN tables of the speed-control module: the identifier lists it must
// accept per chassis dialect and customer device, the customer device's name
// and bus timing record, and the bit-rate drop-down codes of the CAN screens.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- Identifier and device tables (can_id_tables.cpp) ----

// Fills ids from entry 0 with the identifiers the chassis bus of dialect
// `code` (as kept in gChassisCanType) carries (J1939 parameter groups shifted left by 8, else 11-bit
// identifiers) and returns how many the caller is to use. An unknown code
// returns 0 and leaves the list alone. With the CAN-based accelerator
// feature the list is the chassis record's own identifier, count 1.
int32_t CanIds_ByProtocol(int32_t code, std::vector<uint32_t>& ids);

// The same for the generic J1939 dialects 0x6901 and 0x6A01.
int32_t CanIds_ByProtocol2(int32_t code, std::vector<uint32_t>& ids);

// Customer device codes 1..6 are those kept in
// gArdo_Xds2CustomerECMCANCustomerECMCANType.
//
// Fills ids with the identifier pairs of customer device `code` (1..6) and
// returns the number of pairs; another code returns 0, list untouched.
int32_t CanIds_ByDevice(int32_t code, std::vector<uint32_t>& ids);

// Three-letter name of customer device `code`, " " for an unknown code.
std::string CanDevice_Name(int32_t code);

// Bus bit-rate record of a customer device.
//
//   OFFSET  SIZE  MEANING
//   0       2     bit rate [kbit/s], low byte first
//   2       1     0
//   3       1     bus timing value (87, 81 or 75 by rate)
//   4       1     0
//   5       1     0
//   6       1     2
//   7       1     10
using CanBitRateRecord = std::array<uint8_t, 8>;

// Fills rec for customer device `code`; always returns 1.
int32_t CanDevice_BitRate(int32_t code, CanBitRateRecord& rec);

// ---- Bit-rate codes (can_bit_rates.cpp) ----
//
// The rate code is the 1-based position in the drop-down list of rates.
// Table A (13 rates) is for modules without the 1xx kbit/s rates, table B
// (16 rates) for modules with them; the caller picks by the feature flag
// gPfArdo_CANSpeeds1xxKbpsSupported.

// Code of `kbps`; a rate not in the table gives code 1 and sets kbps to 50.
int32_t CanBaud_KbpsToCode_A(uint16_t& kbps);
int32_t CanBaud_KbpsToCode_B(uint16_t& kbps);

// Rate of `code` in kbit/s; a code outside the table gives 0.
uint16_t CanBaud_CodeToKbps_A(int32_t& code);
uint16_t CanBaud_CodeToKbps_B(int32_t& code);
