// Bit sets prepared for the module and the settings file: the fault word of
// structure generation 2 and its decoding and the I/O option record's start-up default.
#pragma once

#include <cstdint>

// Sets, in the caller's fault word (cleared by the caller), the bits of the
// New fault-report switches and returns the word:
//
//   BIT  SWITCH
//   15   Telem ImpactZFaultFlag2     (cleared first when ImpactZFaultON is off)
//   14   Telem ImpactXYFaultFlag2    (cleared first when ImpactXYFaultON is off)
//   13   Telem SoftImpactZFaultON
//   12   Telem SoftImpactXYFaultON
//   11   Telem ImpactZFaultON
//   10   Telem ImpactXYFaultON
//    9   Telem WDTFaultON
//    8   Telem FaultBit8
//    7   Ardo Xds2CAN1QuillZoneFault
//    6   Ardo Xds2CAN1BigQuillFault
//    5   Ardo Xds2CANAppsCANAppsFault (CAN-based accelerator), or
//        Telem CAN2FaultON (T6 truck, chassis CAN on CAN 2, PWM accelerator)
//    4   Ardo Xds2CANAppsCANAppsInitFault (CAN-based accelerator)
//    3   Telem AppsAccuracyFaultON
//    2   Telem Apps1And2FaultON
//    1   Telem Apps1FaultON
//    0   Telem Apps2FaultON
//
// Also sets Telem CAN1FaultON (and, with the CAN-based accelerator, CAN2FaultON)
// to the OR of its two sources.
uint16_t Pack_OptionFlags(uint16_t& word);

// The bits of that word a switch of the module's features writes: bit 4
// only with the CAN-based accelerator, bit 5 with it or on a T6 truck, a
// chassis CAN on the second peripheral bus or a PWM accelerator, every
// other bit always. The rest belong to no switch.
uint16_t Pack_OptionFlagsOwned();

// The inverse of Pack_OptionFlags: splits a fault-report word (a module's,
// or the settings file's) into the fault-report switches of the Current
// settings (fault_report_decode.cpp).
void Rx_Decode_Ranges(uint16_t& value);

// Start-up default of the I/O option record: bits 1..10 of its first value
// set, then the record copied into its New twin.
void IoOptions_SetDefaults();
