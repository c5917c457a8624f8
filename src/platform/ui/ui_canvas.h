// The drawing surface: a control (UiKind_Canvas) that graphs are drawn on in
// world coordinates.
//
// Drawing is buffered: the calls below record into the surface's back
// buffer, and Ui_CanvasRefresh shows the whole buffer in one step (and keeps
// it, so that the surface repaints itself whenever it is exposed). World
// coordinates map linearly onto the control's client area: (left, top) is
// its top-left corner and (right, bottom) its bottom-right corner; either
// axis may run backwards (a graph with y growing upwards sets top > bottom).
// Every call on an absent control does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

// Sets the world rectangle of the surface (default 0, 0, width, height in
// pixels) for what is drawn from now on; what was drawn before keeps its
// place, as on a surface of pixels.
void Ui_CanvasSetScale(UiHandle dlg, int id, double left, double top, double right,
                       double bottom);
// Clears the back buffer to a colour (and forgets what was drawn).
void Ui_CanvasClear(UiHandle dlg, int id, UiColor color);
// Pen width in pixels (default 1).
void Ui_CanvasSetPenWidth(UiHandle dlg, int id, int px);
// Moves the pen to a world point.
void Ui_CanvasMoveTo(UiHandle dlg, int id, double x, double y);
// Draws a line from the pen to a world point in a colour; the pen moves there.
void Ui_CanvasLineTo(UiHandle dlg, int id, double x, double y, UiColor color);
// Draws many lines in one colour, each from (x0, y0) to (x1, y1) of the
// next four world coordinates in xy (a trailing part of a line is left
// out); the pen stays where it was. A curve drawn in one call is one
// operation, however many lines it has.
void Ui_CanvasLines(UiHandle dlg, int id, const std::vector<double>& xy, UiColor color);
// Fills a world rectangle.
void Ui_CanvasFillRect(UiHandle dlg, int id, double x0, double y0, double x1, double y1,
                       UiColor color);

// The corner of the text that sits at the given point.
enum UiTextCorner : int {
  UiCorner_TopLeft = 0,
  UiCorner_TopRight = 1,
  UiCorner_BottomLeft = 2,
  UiCorner_BottomRight = 3,
};
// Draws text at a world point in a font and colour. opaque: the character
// cells are filled white first (labels over grid lines stay readable).
void Ui_CanvasText(UiHandle dlg, int id, double x, double y, const std::string& text,
                   const UiFont& font, UiColor color, bool opaque = true,
                   UiTextCorner corner = UiCorner_TopLeft);
// Width and height of a text in the font, in world units of the x and y axis
// (always positive).
double Ui_CanvasTextWidth(UiHandle dlg, int id, const std::string& text, const UiFont& font);
double Ui_CanvasTextHeight(UiHandle dlg, int id, const UiFont& font);
// Shows the back buffer: the surface repaints from it now and on every expose.
void Ui_CanvasRefresh(UiHandle dlg, int id);
// Number of drawing operations shown (tests look at it) .
int Ui_CanvasShownOps(UiHandle dlg, int id);
// The surface's size in pixels (0 x 0 for an absent control): what a graph
// needs to know how many pixel columns its curves cover.
void Ui_CanvasSizePx(UiHandle dlg, int id, int& width, int& height);
