// The certificate trace (see cert_trace.h).
#include "security/cert_trace.h"

#include "foundation/text_file.h"
#include "platform/sys/folders.h"

// Builds certificate trace lines and passes them to a list control, a file or both, whichever of
// the window handle and file number is nonzero. Cert_Trace and Cert_TraceNum test first and format
// only when a line can arrive, then hand it to Cert_TraceRaw, which repeats the mute test for
// direct callers.
UiHandle gX509TraceDlg = 0;
int gX509TraceFile = 0;
std::string gStartFolder = Sys_CurrentFolder();

std::string Cert_Str(int64_t n) {
  // Negating after the cast to unsigned keeps the lowest int64_t value defined, where plain -n
  // would overflow.
  if (n < 0) return "-" + std::to_string(-static_cast<uint64_t>(n));
  return " " + std::to_string(n);
}

namespace {
int gTraceMuted = 0;
}  // namespace

bool Cert_TraceOn() { return gTraceMuted == 0 && (gX509TraceDlg != 0 || gX509TraceFile != 0); }

// An unmatched off leaves the count at 0, so it cannot cancel a later mute.
void Cert_TraceMute(bool on) { gTraceMuted += on ? 1 : (gTraceMuted > 0 ? -1 : 0); }

void Cert_TraceRaw(std::string_view line) {
  if (gTraceMuted != 0) return;
  if (gX509TraceDlg != 0) Ui_ListAdd(gX509TraceDlg, IDC_X509_TraceList, std::string(line));
  if (gX509TraceFile != 0) TextFile_WriteLine(gX509TraceFile, line);
}

void Cert_Trace(std::string_view text, int tabs) {
  if (!Cert_TraceOn()) return;
  std::string line(static_cast<size_t>(tabs > 0 ? tabs : 0), '\t');
  line += text;
  Cert_TraceRaw(line);
}

void Cert_TraceNum(std::string_view text, int64_t n, int tabs) {
  if (!Cert_TraceOn()) return;
  std::string line(static_cast<size_t>(tabs > 0 ? tabs : 0), '\t');
  line += text;
  line += Cert_Str(n);
  Cert_TraceRaw(line);
}

void X509_TraceFileCreate() {
  X509_TraceFileClose();
  int f = File_FreeNumber();
  if (f == 0) return;
  if (File_Open(f, gStartFolder + "\\x509_Trace.txt", FileMode_Output)) {
    gX509TraceFile = f;
  } else {
    File_Close(f);
  }
}

void X509_TraceFileClose() {
  if (gX509TraceFile == 0) return;
  File_Close(gX509TraceFile);
  gX509TraceFile = 0;
}
