// Page printing: one print job at a time, to the system printer (chosen in
// the print dialog) or to a PDF file.
//
// Units are printer pixels, as the printing code of the sheets works them
// out from the device capabilities (Ui_PrintCaps): positions are measured
// from the top-left corner of the printable area, y downwards. A job starts
// with Ui_PrintBegin*, its first page starts with the first drawing (or
// with Ui_PrintStartPage), each Ui_PrintNewPage ends a page, and Ui_PrintEnd
// prints (or writes) the job;
// Ui_PrintAbort throws it away. Every call outside a job does nothing and
// returns false or 0.
#pragma once

#include <string>

#include "platform/ui/ui.h"

// Opens a job through the system print dialog over owner. Returns false
// when the user cancels or no printer is available (nothing to print then).
// printerName receives the chosen printer's name.
bool Ui_PrintBeginDialog(UiHandle owner, const std::string& docName, std::string& printerName);
// Opens a job that writes a PDF file (portrait, Letter paper, 600 dpi).
bool Ui_PrintBeginPdf(const std::string& pdfPath, const std::string& docName);
bool Ui_PrintActive();

// Device capabilities of the open job, as the printing code asks for them.
struct UiPrintCaps {
  int dpiX = 0, dpiY = 0;              // pixels per inch
  int printableW = 0, printableH = 0;  // printable area, pixels
  int paperW = 0, paperH = 0;          // whole sheet, pixels
  int offsetX = 0, offsetY = 0;        // printable area's corner on the sheet, pixels
  bool landscape = false;
};
UiPrintCaps Ui_PrintGetCaps();
// Portrait (false) or landscape (true) for the pages that follow. False when
// the printer cannot take that orientation (or no job is open).
bool Ui_PrintSetLandscape(bool landscape);
// Starts the current page now, before anything is drawn on it (a page that
// was started already stays). False when the printer cannot start a page:
// the job then prints nothing and is best aborted.
bool Ui_PrintStartPage();

// Selects the font: face, character height in printer pixels (cell height
// less internal leading, what a point size times dpiY / 72 gives), bold.
void Ui_PrintSetFont(const std::string& face, int heightPx, bool bold);
// Text colour (default black); text backgrounds are transparent.
void Ui_PrintSetTextColor(UiColor color);
// Width and height of a text in the current font, pixels.
void Ui_PrintTextExtent(const std::string& text, int& w, int& h);
// Prints text on one line with its top-left corner at (x, y).
void Ui_PrintText(int x, int y, const std::string& text);
// Draws a hollow rectangle, pen one pixel wide in the text colour.
void Ui_PrintRect(int left, int top, int right, int bottom);
// Ends the current page; the next drawing starts a new one.
bool Ui_PrintNewPage();
// Ends the job: sends it to the printer or finishes the PDF. Returns false on failure.
bool Ui_PrintEnd();
// Throws the job away (a PDF file being written is removed).
void Ui_PrintAbort();
