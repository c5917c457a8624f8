// The libftdi backend of the programmer port: real Corvan programmers
// through libftdi1 (and libusb under it).
//
// The device list is built from the product ids the programmers carry (the
// FTDI vendor id 0x0403 with 0x6001, 0x6014, 0xD878 and 0xD879); the chip
// type comes from the USB device release number the way the D2XX driver
// tells it (0x0400 FT232BM, 0x0600 FT232R, 0x0900 FT232H). Opening sets the
// latency timer to 1 ms so that 5-byte reply headers are not held back for
// the chip's default 16 ms. Without a programmer (or without USB access at
// all) the list is simply empty: nothing here blocks or aborts.
#include <ftdi.h>
#include <libusb.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/usb/ft_port.h"

namespace {

constexpr int kVendorFtdi = 0x0403;
constexpr int kProductIds[] = {0x6001, 0x6014, 0xD878, 0xD879};

struct Listed {
  FT_DEVICE_LIST_INFO_NODE node;
  int product;
};

struct Open {
  ftdi_context* ctx = nullptr;
  uint32_t type = FT_DEVICE_UNKNOWN;
  uint32_t id = 0;
  std::string serial;
  std::string description;
  uint32_t readTimeoutMs = 3000;
  uint32_t writeTimeoutMs = 3000;
};

std::vector<Listed> gListed;
std::map<FT_HANDLE, Open> gOpen;
FT_HANDLE gNextHandle = 0x100;

uint32_t ChipTypeFromRelease(uint16_t bcdDevice) {
  switch (bcdDevice & 0xFF00) {
    case 0x0400: return FT_DEVICE_BM;
    case 0x0600: return FT_DEVICE_232R;
    case 0x0900: return FT_DEVICE_232H;
    default: return FT_DEVICE_UNKNOWN;
  }
}

void CopyText(char* dst, size_t size, const std::string& src) {
  std::strncpy(dst, src.c_str(), size - 1);
  dst[size - 1] = 0;
}

// Walks the programmers on the bus; fn(dev, node) for each, stops when fn
// returns true. Returns false when USB could not be reached.
template <typename Fn>
bool WalkDevices(Fn fn) {
  ftdi_context* ctx = ftdi_new();
  if (!ctx) return false;
  bool stopped = false;
  for (int pid : kProductIds) {
    if (stopped) break;
    ftdi_device_list* list = nullptr;
    int n = ftdi_usb_find_all(ctx, &list, kVendorFtdi, pid);
    if (n < 0) continue;  // this id cannot be searched; the others still can
    for (ftdi_device_list* p = list; p && !stopped; p = p->next) {
      FT_DEVICE_LIST_INFO_NODE node;
      libusb_device_descriptor dd{};
      if (libusb_get_device_descriptor(p->dev, &dd) == 0) node.Type = ChipTypeFromRelease(dd.bcdDevice);
      node.ID = (static_cast<uint32_t>(kVendorFtdi) << 16) | static_cast<uint32_t>(pid);
      node.LocId = (static_cast<uint32_t>(libusb_get_bus_number(p->dev)) << 8) |
                   libusb_get_device_address(p->dev);
      char manufacturer[64] = {}, description[64] = {}, serial[16] = {};
      ftdi_usb_get_strings(ctx, p->dev, manufacturer, sizeof manufacturer, description,
                           sizeof description, serial, sizeof serial);
      CopyText(node.Description, sizeof node.Description, description);
      CopyText(node.SerialNumber, sizeof node.SerialNumber, serial);
      stopped = fn(ctx, p->dev, node);
    }
    if (list) ftdi_list_free(&list);
  }
  ftdi_free(ctx);
  return true;
}

Open* Find(FT_HANDLE h) {
  auto it = gOpen.find(h);
  return it == gOpen.end() ? nullptr : &it->second;
}

FT_STATUS CreateDeviceInfoList(uint32_t* numDevs) {
  gListed.clear();
  WalkDevices([](ftdi_context*, libusb_device*, const FT_DEVICE_LIST_INFO_NODE& node) {
    gListed.push_back({node, static_cast<int>(node.ID & 0xFFFF)});
    return false;
  });
  // Devices we hold open cannot be asked for their strings again; take them
  // from the open record.
  for (auto& l : gListed)
    for (auto& [h, o] : gOpen)
      if (o.id == l.node.ID && l.node.Description[0] == 0) {
        CopyText(l.node.Description, sizeof l.node.Description, o.description);
        l.node.ftHandle = h;
        l.node.Flags |= 1;  // opened
      }
  *numDevs = static_cast<uint32_t>(gListed.size());
  return FT_OK;
}

FT_STATUS GetDeviceInfoList(FT_DEVICE_LIST_INFO_NODE* list, uint32_t* numDevs) {
  uint32_t n = std::min<uint32_t>(*numDevs, static_cast<uint32_t>(gListed.size()));
  for (uint32_t i = 0; i < n; ++i) list[i] = gListed[i].node;
  *numDevs = n;
  return FT_OK;
}

FT_STATUS GetDeviceInfo(FT_HANDLE h, uint32_t* type, uint32_t* id, char* serial, char* desc) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  // A pulled cable shows as a failing status read.
  unsigned short st = 0;
  if (ftdi_poll_modem_status(o->ctx, &st) < 0) return FT_IO_ERROR;
  if (type) *type = o->type;
  if (id) *id = o->id;
  if (serial) CopyText(serial, 16, o->serial);
  if (desc) CopyText(desc, 64, o->description);
  return FT_OK;
}

FT_STATUS OpenEx(const char* arg, uint32_t flags, FT_HANDLE* h) {
  *h = 0;
  FT_STATUS result = FT_DEVICE_NOT_FOUND;
  WalkDevices([&](ftdi_context*, libusb_device* dev, const FT_DEVICE_LIST_INFO_NODE& node) {
    const char* key = flags == FT_OPEN_BY_SERIAL_NUMBER ? node.SerialNumber : node.Description;
    if (std::strcmp(key, arg) != 0) return false;
    Open o;
    o.ctx = ftdi_new();
    if (!o.ctx) { result = FT_INSUFFICIENT_RESOURCES; return true; }
    if (ftdi_usb_open_dev(o.ctx, dev) < 0) {
      ftdi_free(o.ctx);
      result = FT_DEVICE_NOT_OPENED;
      return true;
    }
    ftdi_set_latency_timer(o.ctx, 1);
    o.type = node.Type;
    o.id = node.ID;
    o.serial = node.SerialNumber;
    o.description = node.Description;
    o.ctx->usb_read_timeout = 100;
    o.ctx->usb_write_timeout = static_cast<int>(o.writeTimeoutMs);
    *h = gNextHandle++;
    gOpen[*h] = o;
    result = FT_OK;
    return true;
  });
  return result;
}

FT_STATUS Close(FT_HANDLE h) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  ftdi_usb_close(o->ctx);
  ftdi_free(o->ctx);
  gOpen.erase(h);
  return FT_OK;
}

FT_STATUS Status(Open* o, int rc) {
  if (!o) return FT_INVALID_HANDLE;
  return rc < 0 ? FT_IO_ERROR : FT_OK;
}

FT_STATUS SetDataCharacteristics(FT_HANDLE h, uint8_t bits, uint8_t stop, uint8_t parity) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  return Status(o, ftdi_set_line_property(o->ctx, bits == 7 ? BITS_7 : BITS_8,
                                          stop == 2 ? STOP_BIT_2 : STOP_BIT_1,
                                          static_cast<ftdi_parity_type>(parity)));
}

FT_STATUS SetBaudRate(FT_HANDLE h, uint32_t baud) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  int rc = ftdi_set_baudrate(o->ctx, static_cast<int>(baud));
  if (rc == -1) return FT_INVALID_BAUD_RATE;
  return Status(o, rc);
}

FT_STATUS SetTimeouts(FT_HANDLE h, uint32_t readMs, uint32_t writeMs) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  o->readTimeoutMs = readMs;
  o->writeTimeoutMs = writeMs;
  o->ctx->usb_write_timeout = static_cast<int>(writeMs);
  return FT_OK;
}

FT_STATUS SetFlowControl(FT_HANDLE h, uint16_t flow, uint8_t, uint8_t) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  return Status(o, ftdi_setflowctrl(o->ctx, flow == FT_FLOW_RTS_CTS ? SIO_RTS_CTS_HS : SIO_DISABLE_FLOW_CTRL));
}

FT_STATUS SetLatencyTimer(FT_HANDLE h, uint8_t ms) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  return Status(o, ftdi_set_latency_timer(o->ctx, ms ? ms : 1));
}

FT_STATUS Purge(FT_HANDLE h, uint32_t mask) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  int rc = 0;
  if (mask & FT_PURGE_RX) rc = ftdi_tciflush(o->ctx);
  if (rc >= 0 && (mask & FT_PURGE_TX)) rc = ftdi_tcoflush(o->ctx);
  return Status(o, rc);
}

FT_STATUS GetModemStatus(FT_HANDLE h, uint32_t* status) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  unsigned short st = 0;
  int rc = ftdi_poll_modem_status(o->ctx, &st);
  // Low byte: modem status (CTS = 0x10); high byte: line status.
  *status = rc < 0 ? 0 : (st & 0xFFu);
  return Status(o, rc);
}

FT_STATUS Write(FT_HANDLE h, const void* buf, uint32_t n, uint32_t* written) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  int rc = ftdi_write_data(o->ctx, static_cast<const unsigned char*>(buf), static_cast<int>(n));
  if (rc < 0) return FT_IO_ERROR;
  *written = static_cast<uint32_t>(rc);
  return FT_OK;
}

FT_STATUS Read(FT_HANDLE h, void* buf, uint32_t n, uint32_t* read) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  auto* out = static_cast<unsigned char*>(buf);
  uint64_t deadline = Sys_MonotonicMs() + o->readTimeoutMs;
  uint32_t got = 0;
  while (got < n) {
    int rc = ftdi_read_data(o->ctx, out + got, static_cast<int>(n - got));
    if (rc < 0) { *read = got; return FT_IO_ERROR; }
    got += static_cast<uint32_t>(rc);
    if (got >= n || Sys_MonotonicMs() >= deadline) break;
    if (rc == 0) Sys_SleepMs(1);
  }
  *read = got;
  return FT_OK;
}

FT_STATUS SetRts(FT_HANDLE h) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  return Status(o, ftdi_setrts(o->ctx, 1));
}

FT_STATUS ClrRts(FT_HANDLE h) {
  Open* o = Find(h);
  if (!o) return FT_INVALID_HANDLE;
  return Status(o, ftdi_setrts(o->ctx, 0));
}

const PortBackend kLibftdi = {
    "libftdi",      CreateDeviceInfoList, GetDeviceInfoList, GetDeviceInfo, OpenEx, Close,
    SetDataCharacteristics, SetBaudRate, SetTimeouts,      SetFlowControl, SetLatencyTimer,
    Purge,          GetModemStatus,       Write,             Read,          SetRts, ClrRts,
};

}  // namespace

const PortBackend& Port_LibftdiBackend() { return kLibftdi; }
