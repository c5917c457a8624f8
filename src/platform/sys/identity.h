// The identity of this PC: user name, computer name and MAC address, which
// start-up records in the PC identity that travels to the modules.
//
// On Linux the MAC address comes from getifaddrs: the first interface (in
// the system's order) that is not the loopback and has a six-byte hardware
// address other than all zeros, whether or not it is up. It replaces the
// Windows GETMAC command and its output file.
//
// Tests fix all three with Sys_Identity_SetTest.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using SysMacAddress = std::array<uint8_t, 6>;  // most significant byte first, as written 00-1A-2B-...

// The login name of the user running the program ("" when unknown).
std::string Sys_UserName();

// The computer's host name, without a domain part ("" when unknown).
std::string Sys_ComputerName();

// The MAC address; false (and all zeros) when the PC has none.
bool Sys_MacAddress(SysMacAddress& mac);

// Fixes the identity for tests; hasMac false makes the PC have no address.
void Sys_Identity_SetTest(const std::string& user, const std::string& computer, const SysMacAddress& mac,
                          bool hasMac = true);
void Sys_Identity_ClearTest();
