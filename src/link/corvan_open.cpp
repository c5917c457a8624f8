// Programmer detection and opening: Corvan_Open.
//
// Recognition (product id = low 16 bits of the device id; chip types as the
// device list reports them):
//
//   product id  chip          description required       result
//   0x6014      8 (FT232H)    none                       G3 (+ known pid)
//   0xD879      5 (FT232R)    none                       Gen 2
//   0x6001      5 (FT232R)    Gen 2 text on a held handle Gen 2 (+ known pid)
//   0xD878      0 (FT232BM)   none                       generation 1, refused
//
// A handle already held is checked first and, when it still names a Corvan
// programmer, used as it is (its line settings are not repeated). Otherwise
// the device list is searched by description, G3 first, then Gen 2, and the
// device opened anew with the full line set-up. A held handle that no
// longer names a programmer (unplugged, or some other device) is closed
// before it is replaced, and so is a freshly opened device that proves to
// be generation 1: the driver would otherwise keep those devices busy.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/format_mask.h"
#include "platform/sys/message_box.h"
#include "link/link_transact.h"

namespace {

const char* kNotConnected = "Corvan Programmer NOT Connected to this computer ";

enum Found { Found_None, Found_G3, Found_Gen2, Found_Gen2KnownPid, Found_Gen1 };

Found Classify(uint32_t type, uint32_t id) {
  uint32_t pid = id & 0xFFFF;
  if (pid == kPidG3 && type == FT_DEVICE_232H) return Found_G3;
  if (pid == kPidGen2 && type == FT_DEVICE_232R) return Found_Gen2;
  if (pid == kPidGen2Default && type == FT_DEVICE_232R) return Found_Gen2KnownPid;
  if (pid == kPidGen1 && type == FT_DEVICE_BM) return Found_Gen1;
  return Found_None;
}

std::string TrimRight(const char* s) {
  std::string t(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

void Error(const std::string& text) { Msg_Box(text, " ", MsgBox_IconError); }

void DropHandle(FT_HANDLE& handle) {
  if (handle != 0) FT_Close(handle);
  handle = 0;
}

void LineSetup(FT_HANDLE handle, uint32_t baud) {
  gFtStatus = FT_SetDataCharacteristics(handle, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
  if (gFtStatus != FT_OK) Error("Data Bits, Stop Bits or Parity Did NOT Get Set ");
  gFtStatus = FT_SetBaudRate(handle, baud);
  if (gFtStatus != FT_OK) Error("Baud rate did not Get Set ");
  gFtStatus = FT_SetTimeouts(handle, kLinkTimeoutMs, kLinkTimeoutMs);
  if (gFtStatus != FT_OK) Error("Timeouts did not Get Set ");
  gFtStatus = FT_SetFlowControl(handle, FT_FLOW_RTS_CTS, 0, 0);
  if (gFtStatus != FT_OK) Error("Flow Control Did not Get Set ");
  gFtStatus = FT_Purge(handle, FT_PURGE_RX | FT_PURGE_TX);
  if (gFtStatus != FT_OK) Error("Purge Did Not Work ");
}

}  // namespace

int Corvan_Open(FT_HANDLE& handle) {
  gFtStatus = FT_CreateDeviceInfoList(&gFtDevCount);
  if (gFtStatus != FT_OK) {
    Msg_Box("Cannot Access USB Bus: " + Format_Mask(gFtStatus, "###0"), " ", MsgBox_IconError);
    return 0;
  }
  gCorvanG3 = 0;
  gCorvanGen2 = 0;
  gCorvanKnownPid = 0;
  int gen1Count = 0;

  if (gFtDevCount >= 1) {
    // The handle already held.
    if (handle != 0) {
      uint32_t type = 0, id = 0;
      char serial[16] = {}, desc[64] = {};
      gFtStatus = FT_GetDeviceInfo(handle, &type, &id, serial, desc);
      if (gFtStatus == FT_OK) {
        switch (Classify(type, id)) {
          case Found_G3:
            gCorvanG3 = 1;
            gCorvanKnownPid = 1;
            return 1;
          case Found_Gen2:
            gCorvanGen2 = 1;
            return 1;
          case Found_Gen2KnownPid:
            if (TrimRight(desc) == kDescGen2) {
              gCorvanGen2 = 1;
              gCorvanKnownPid = 1;
              return 1;
            }
            Error(kNotConnected);
            return 0;
          default:
            break;
        }
      }
      // Stale (unplugged) or not a programmer: let go of it before the
      // device is looked for anew.
      DropHandle(handle);
    }

    // The device list, by description.
    std::vector<FT_DEVICE_LIST_INFO_NODE> list(gFtDevCount);
    uint32_t n = gFtDevCount;
    bool seenG3 = false, seenGen2 = false, seenGen1 = false;
    gFtStatus = FT_GetDeviceInfoList(list.data(), &n);
    if (gFtStatus == FT_OK) {
      for (uint32_t i = 0; i < n && i < list.size(); ++i) {
        const char* d = list[i].Description;
        if (std::strcmp(d, kDescG3) == 0) seenG3 = true;
        if (std::strcmp(d, kDescGen2) == 0) seenGen2 = true;
        if (std::strcmp(d, kDescGen1) == 0) seenGen1 = true;
      }
    }
    FT_HANDLE opened = 0;
    bool tried = false;
    if (seenG3) {
      gFtStatus = FT_OpenEx(kDescG3, FT_OPEN_BY_DESCRIPTION, &opened);
      tried = true;
    } else if (seenGen2) {
      gFtStatus = FT_OpenEx(kDescGen2, FT_OPEN_BY_DESCRIPTION, &opened);
      tried = true;
    } else if (seenGen1) {
      Msg_Box("Please un-plug your Gen1 Corvan Now and obtain a Corvan_G3 or Gen2 Corvan", "",
              MsgBox_TaskModal);
    } else {
      Msg_Box("Please un-plug your un-known Device Now and obtain a Corvan_G3 or Gen2 Corvan", "",
              MsgBox_TaskModal);
    }

    // Classify what was opened; only a G3 or Gen 2 is kept.
    if (tried && gFtStatus == FT_OK) {
      uint32_t type = 0, id = 0;
      gFtStatus = FT_GetDeviceInfo(opened, &type, &id, nullptr, nullptr);
      Found f = gFtStatus == FT_OK ? Classify(type, id) : Found_None;
      switch (f) {
        case Found_G3:
          gCorvanG3 = 1;
          gCorvanKnownPid = 1;
          handle = opened;
          break;
        case Found_Gen2:
          gCorvanGen2 = 1;
          handle = opened;
          break;
        case Found_Gen2KnownPid:
          gCorvanGen2 = 1;
          gCorvanKnownPid = 1;
          handle = opened;
          break;
        case Found_Gen1:
          ++gen1Count;
          FT_Close(opened);
          break;
        default:
          FT_Close(opened);
          break;
      }
    }
  } else {
    // Nothing on the bus: a handle still held belongs to a device that is gone.
    DropHandle(handle);
  }

  if (!gCorvanG3 && !gCorvanGen2) {
    if (gen1Count > 0)
      Msg_Box("You have a 1st Generation Corvan. This software requires a 2nd Generation Corvan", " ",
              MsgBox_IconExclamation);
    else
      Error(kNotConnected);
    return 0;
  }

  LineSetup(handle, gCorvanG3 ? kBaudG3 : (gCorvanHighSpeed ? kBaudGen2High : kBaudGen2));
  return 1;
}
