// The programmer port: a D2XX-shaped interface of our own.
//
// The link talks to the Corvan programmer (an FTDI USB-serial chip) only
// through these calls. Every call returns a status, FT_OK (0) for success; a
// read returns when its count is reached or its time-out has passed, with the
// count actually read. Handles are small numbers; 0 is never a valid handle.
//
// Two backends sit behind the calls:
//   - libftdi: real programmers through libftdi1 (the default);
//   - sim: an in-process wire to the device simulator (port_sim.h).
// The program picks one at start (Port_UseLibftdi, or Port_UseSimulator of
// port_sim.h); the rest of the system never knows which it has.
#pragma once

#include <cstdint>

using FT_HANDLE = uint32_t;
using FT_STATUS = uint32_t;

enum : FT_STATUS {
  FT_OK = 0,
  FT_INVALID_HANDLE = 1,
  FT_DEVICE_NOT_FOUND = 2,
  FT_DEVICE_NOT_OPENED = 3,
  FT_IO_ERROR = 4,
  FT_INSUFFICIENT_RESOURCES = 5,
  FT_INVALID_PARAMETER = 6,
  FT_INVALID_BAUD_RATE = 7,
  FT_OTHER_ERROR = 18,
};

// Chip types (the device type codes of the device list).
enum : uint32_t {
  FT_DEVICE_BM = 0,    // FT232BM: generation 1 programmer
  FT_DEVICE_232R = 5,  // FT232R: Gen 2 programmer
  FT_DEVICE_232H = 8,  // FT232H: G3 programmer
  FT_DEVICE_UNKNOWN = 3,
};

constexpr uint32_t FT_OPEN_BY_SERIAL_NUMBER = 1;
constexpr uint32_t FT_OPEN_BY_DESCRIPTION = 2;

constexpr uint8_t FT_BITS_8 = 8;
constexpr uint8_t FT_STOP_BITS_1 = 0;
constexpr uint8_t FT_PARITY_NONE = 0;

constexpr uint16_t FT_FLOW_NONE = 0x0000;
constexpr uint16_t FT_FLOW_RTS_CTS = 0x0100;

constexpr uint32_t FT_PURGE_RX = 1;
constexpr uint32_t FT_PURGE_TX = 2;

// Modem status bits.
constexpr uint32_t FT_MODEM_STATUS_CTS = 0x10;

// One record of the device list. ID: vendor id in the high 16 bits, product
// id in the low 16 bits.
struct FT_DEVICE_LIST_INFO_NODE {
  uint32_t Flags = 0;
  uint32_t Type = FT_DEVICE_UNKNOWN;
  uint32_t ID = 0;
  uint32_t LocId = 0;
  char SerialNumber[16] = {};
  char Description[64] = {};
  FT_HANDLE ftHandle = 0;
};

// Builds the device list; *numDevs = number of devices found.
FT_STATUS FT_CreateDeviceInfoList(uint32_t* numDevs);
// Copies the list built last into list (room for *numDevs records; on
// return *numDevs = records written).
FT_STATUS FT_GetDeviceInfoList(FT_DEVICE_LIST_INFO_NODE* list, uint32_t* numDevs);
// Type, id, serial number (16 bytes) and description (64 bytes) of an open
// handle; any pointer may be null. Fails when the handle is not open or the
// device has gone.
FT_STATUS FT_GetDeviceInfo(FT_HANDLE handle, uint32_t* type, uint32_t* id, char* serialNumber,
                           char* description);
// Opens the first device whose description (or serial number) equals arg.
FT_STATUS FT_OpenEx(const char* arg, uint32_t flags, FT_HANDLE* handle);
FT_STATUS FT_Close(FT_HANDLE handle);

FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, uint8_t wordLength, uint8_t stopBits,
                                    uint8_t parity);
FT_STATUS FT_SetBaudRate(FT_HANDLE handle, uint32_t baud);
FT_STATUS FT_SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs);
FT_STATUS FT_SetFlowControl(FT_HANDLE handle, uint16_t flow, uint8_t xon, uint8_t xoff);
FT_STATUS FT_SetLatencyTimer(FT_HANDLE handle, uint8_t ms);
FT_STATUS FT_Purge(FT_HANDLE handle, uint32_t mask);
FT_STATUS FT_GetModemStatus(FT_HANDLE handle, uint32_t* status);
FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, uint32_t count, uint32_t* written);
// Waits until count bytes arrived or the read time-out passed.
FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, uint32_t count, uint32_t* read);
FT_STATUS FT_SetRts(FT_HANDLE handle);
FT_STATUS FT_ClrRts(FT_HANDLE handle);

// ---- Backends ----

// The operations a backend provides, one function per call above.
struct PortBackend {
  const char* name;
  FT_STATUS (*createDeviceInfoList)(uint32_t* numDevs);
  FT_STATUS (*getDeviceInfoList)(FT_DEVICE_LIST_INFO_NODE* list, uint32_t* numDevs);
  FT_STATUS (*getDeviceInfo)(FT_HANDLE h, uint32_t* type, uint32_t* id, char* serial, char* desc);
  FT_STATUS (*openEx)(const char* arg, uint32_t flags, FT_HANDLE* h);
  FT_STATUS (*close)(FT_HANDLE h);
  FT_STATUS (*setDataCharacteristics)(FT_HANDLE h, uint8_t bits, uint8_t stop, uint8_t parity);
  FT_STATUS (*setBaudRate)(FT_HANDLE h, uint32_t baud);
  FT_STATUS (*setTimeouts)(FT_HANDLE h, uint32_t readMs, uint32_t writeMs);
  FT_STATUS (*setFlowControl)(FT_HANDLE h, uint16_t flow, uint8_t xon, uint8_t xoff);
  FT_STATUS (*setLatencyTimer)(FT_HANDLE h, uint8_t ms);
  FT_STATUS (*purge)(FT_HANDLE h, uint32_t mask);
  FT_STATUS (*getModemStatus)(FT_HANDLE h, uint32_t* status);
  FT_STATUS (*write)(FT_HANDLE h, const void* buf, uint32_t n, uint32_t* written);
  FT_STATUS (*read)(FT_HANDLE h, void* buf, uint32_t n, uint32_t* read);
  FT_STATUS (*setRts)(FT_HANDLE h);
  FT_STATUS (*clrRts)(FT_HANDLE h);
};

// The backend in use (libftdi until another is installed).
const PortBackend& Port_Backend();
// Installs a backend; nullptr restores libftdi.
void Port_SetBackend(const PortBackend* backend);
// Real programmers through libftdi1.
const PortBackend& Port_LibftdiBackend();
void Port_UseLibftdi();
// True while the simulator's backend is installed.
bool Port_IsSimulated();
