// The "x509 Certificates" dialog of the telematics page: imports root
// certificates into the 4,096-byte root-certificate image, downloads the
// image into a BigQuill, reads back what the module holds and lists it, and
// shows the certificate trace and saves it.
//
// Frames, all to 0xBF with ID sub-byte 0 (frame bytes 5, 6, 7; Len the
// length byte):
//   download (Cmd 0xF0 / 0x7E, through Corvan_TransactFixed)
//     control 1    Len 3     00 00 01      reply byte 5: chip ID low byte
//     control 2    Len 3     00 00 02      reply byte 5: chip ID high byte;
//                                          a reply Len of 3: mode refused
//     block 1..34  Len 0x7B  off lo, off hi, 0x78, then 120 image bytes
//     block 35     Len 0x13  F0 0F 10, then image bytes 4080..4095
//     leave        Len 3     FF FF 00
//   read-back (Cmd 0x0F / 0x7E, through Corvan_Transact, all Len 3)
//     control 1    00 00 00  reply bytes 5, 6: chip ID; reply Len 3: refused
//     control 2    00 00 01
//     block 1..35  off lo, off hi, 0x78 (0x10 for block 35): the reply's
//                  data are the area's bytes from the offset
// Block k carries offset (k - 1) x 120.
//
// Download and Read Certs identify the module first (Ecm_IdentifyAgain);
// only a Gen 2 BigQuill holds certificates. Both stop at the first frame
// the module does not take (no reply, a reply code, a reply Len of 3, a
// read-back block shorter than asked for) and say so in one message; the
// download then asks the module to leave its download mode. Hide saves the
// trace as "x509_TraceDump.txt" in gStartFolder, or in gDataFolder when the
// start folder cannot take it.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int32_t X509_Dialog(UiHandle owner);

// The dialog's screen state: the count of the last import of this opening
// (Download needs it above 0), the chip ID the module last reported, the
// "Short Certs" box, and the flag by which Clear Screen empties the trace
// at the next Show Trace.
extern uint32_t gX509ImportCount;
extern uint16_t gX509ChipId;
extern int32_t gX509ShortCerts;
extern int32_t gX509TraceClear;

enum X509DialogId : int {
  IDC_X509_Import = 3004,
  IDC_X509_Download = 3005,
  IDC_X509_ModuleList = 3006,  // the imported list is IDC_X509_ImportedList (3007)
  IDC_X509_ReadCerts = 3008,
  IDC_X509_Copy = 3009,
  IDC_X509_ShowTrace = 3010,
  IDC_X509_Clear = 3011,
  IDC_X509_ShortCerts = 3012,
  IDC_X509_Progress = 3013,
  IDC_X509_ModuleCount = 3016,
  IDC_X509_ImportCount = 3017,
  IDC_X509_Exit = 3022,
  IDC_X509_TraceTitle = 3501,  // the trace list is IDC_X509_TraceList (3502)
  IDC_X509_Hide = 3504,
};

// The messages of the download and the read-back.
inline constexpr const char* kX509DownloadFailed =
    "x509 Certificate Download Failed - Check all Corvan Cables & Retry";
inline constexpr const char* kX509DownloadDone = "x509 Certificates Downloaded Successfully";
