// Dispatch of the port calls to the backend in use (ft_port.h).
#include "platform/usb/ft_port.h"

#include <cstring>

namespace {
// Null selects libftdi. The pointer is kept, not copied, so an installed backend must outlive its
// use here.
const PortBackend* gBackend = nullptr;

// Looked up anew on every call, so a switch takes effect at the next one. Handles are passed on
// unchanged: one opened under the previous backend then reaches the new one, which did not issue
// it.
const PortBackend& Current() { return gBackend ? *gBackend : Port_LibftdiBackend(); }
}  // namespace

const PortBackend& Port_Backend() { return Current(); }
void Port_SetBackend(const PortBackend* backend) { gBackend = backend; }
void Port_UseLibftdi() { gBackend = nullptr; }
// Goes by the name text, so a simulator backend must be named exactly "sim".
bool Port_IsSimulated() { return std::strcmp(Current().name, "sim") == 0; }

FT_STATUS FT_CreateDeviceInfoList(uint32_t* numDevs) {
  // Backends rely on this check: libftdi's stores through numDevs without testing it.
  if (!numDevs) return FT_INVALID_PARAMETER;
  return Current().createDeviceInfoList(numDevs);
}
FT_STATUS FT_GetDeviceInfoList(FT_DEVICE_LIST_INFO_NODE* list, uint32_t* numDevs) {
  if (!list || !numDevs) return FT_INVALID_PARAMETER;
  return Current().getDeviceInfoList(list, numDevs);
}
FT_STATUS FT_GetDeviceInfo(FT_HANDLE h, uint32_t* type, uint32_t* id, char* serial, char* desc) {
  // Only 0 is caught here; the backend has to recognise other stale or unknown handles.
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().getDeviceInfo(h, type, id, serial, desc);
}
FT_STATUS FT_OpenEx(const char* arg, uint32_t flags, FT_HANDLE* h) {
  if (!arg || !h) return FT_INVALID_PARAMETER;
  return Current().openEx(arg, flags, h);
}
FT_STATUS FT_Close(FT_HANDLE h) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().close(h);
}
FT_STATUS FT_SetDataCharacteristics(FT_HANDLE h, uint8_t bits, uint8_t stop, uint8_t parity) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().setDataCharacteristics(h, bits, stop, parity);
}
FT_STATUS FT_SetBaudRate(FT_HANDLE h, uint32_t baud) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().setBaudRate(h, baud);
}
FT_STATUS FT_SetTimeouts(FT_HANDLE h, uint32_t readMs, uint32_t writeMs) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().setTimeouts(h, readMs, writeMs);
}
FT_STATUS FT_SetFlowControl(FT_HANDLE h, uint16_t flow, uint8_t xon, uint8_t xoff) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().setFlowControl(h, flow, xon, xoff);
}
FT_STATUS FT_SetLatencyTimer(FT_HANDLE h, uint8_t ms) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().setLatencyTimer(h, ms);
}
FT_STATUS FT_Purge(FT_HANDLE h, uint32_t mask) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().purge(h, mask);
}
FT_STATUS FT_GetModemStatus(FT_HANDLE h, uint32_t* status) {
  if (h == 0) return FT_INVALID_HANDLE;
  // The handle is tested first, so handle 0 with a null status gives FT_INVALID_HANDLE.
  if (!status) return FT_INVALID_PARAMETER;
  return Current().getModemStatus(h, status);
}
FT_STATUS FT_Write(FT_HANDLE h, const void* buf, uint32_t n, uint32_t* written) {
  uint32_t dummy = 0;
  // Lets callers ignore the count while backends store it unconditionally. Zeroing it before the
  // checks matters because libftdi's write leaves it untouched on failure.
  if (!written) written = &dummy;
  *written = 0;
  if (h == 0) return FT_INVALID_HANDLE;
  if (!buf && n) return FT_INVALID_PARAMETER;
  return Current().write(h, buf, n, written);
}
FT_STATUS FT_Read(FT_HANDLE h, void* buf, uint32_t n, uint32_t* read) {
  uint32_t dummy = 0;
  if (!read) read = &dummy;
  *read = 0;
  if (h == 0) return FT_INVALID_HANDLE;
  // A null buffer passes only with n = 0. FT_OK does not mean a full read: with libftdi, 3 of 5
  // bytes at the time-out give FT_OK and *read = 3.
  if (!buf && n) return FT_INVALID_PARAMETER;
  return Current().read(h, buf, n, read);
}
FT_STATUS FT_SetRts(FT_HANDLE h) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().setRts(h);
}
FT_STATUS FT_ClrRts(FT_HANDLE h) {
  if (h == 0) return FT_INVALID_HANDLE;
  return Current().clrRts(h);
}
