// The certificate trace: the debug output of the certificate code.
//
// A trace line goes to two places: it is added as a new entry to the trace
// list of the certificate screen (list control 3502 of the window
// gX509TraceDlg), and, while a certificate import holds it open, it is
// written with CR LF to the trace file gX509TraceFile ("x509_Trace.txt" in
// gStartFolder). With neither there, a trace line costs one test.
//
// Line form: one TAB (some lines have more), the fixed text, and for a line
// that ends in a number the number in decimal with one leading blank, or a
// minus sign in its place: "\tIn - CmpMem - FOR LOOP:  u32Size =  0".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

// The certificate screen; the trace list is its control 3502. It keeps its
// value after the screen closes (lines then go nowhere).
extern UiHandle gX509TraceDlg;
constexpr int IDC_X509_TraceList = 3502;

// File number of the open trace file, 0 while no import runs.
extern int gX509TraceFile;

// The folder that was current when the program started, without a trailing
// separator; the import creates "x509_Trace.txt" there. Taken when the
// program loads; the entry routine may set it again, tests point it at a
// folder of their own.
extern std::string gStartFolder;

// A number as the trace and the listings write it: " 5", "-5", " 0".
std::string Cert_Str(int64_t n);

// True when a trace line would reach a list or a file.
bool Cert_TraceOn();
// While muted (calls nest) no trace line is written: for work the trace
// does not describe, such as a digest taken on the decoder's behalf.
void Cert_TraceMute(bool on);

// Writes the line exactly as given (no TAB added).
void Cert_TraceRaw(std::string_view line);
// Writes tabs TABs and the text.
void Cert_Trace(std::string_view text, int tabs = 1);
// Writes tabs TABs, the text and the number in the form of Cert_Str.
void Cert_TraceNum(std::string_view text, int64_t n, int tabs = 1);

// Creates (empties) gStartFolder + "\x509_Trace.txt" and points
// gX509TraceFile at it; a failure is not reported (the trace then reaches
// the list only). Closes a trace file still open first.
void X509_TraceFileCreate();
// Closes the trace file (its text is in place afterwards).
void X509_TraceFileClose();
