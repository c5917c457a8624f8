// The frame of every data-log graph: the heading, the 20 legend rows, the
// axis captions and tick labels (DataLogGraph_DrawLegend) and the axes, grid
// lines and ticks (DataLogGraph_DrawGrid).
//
// World coordinates, set by the caller before both calls: x runs in seconds
// from gLogMinX - 0.2 S (left edge) to gLogMaxX + 0.2 S (right edge), S =
// gLogSpanX; y from 5.5 (top) to -0.5 (bottom). The plot area is x gLogMinX
// to gLogMaxX, y 0 to 5. The legend names every row of the layout, selected
// or not; curve k is drawn in the colour of legend row k.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/real.h"
#include "platform/ui/ui.h"

// The graph control every data-log graph draws on.
constexpr int IDC_DLG_Graph = 0x756;

// One legend row: its text (empty: nothing printed), colour and the y of
// its text's top-left corner.
struct DataLogLegendRow {
  std::string text;
  UiColor color;
  Real y;
};
// The 20 rows of the legend of a graph ("Tessarin", "ShutDown", anything
// else the speed-control graph; case does not matter) for the feature flags
// as they stand.
std::array<DataLogLegendRow, 20> DataLogGraph_LegendRows(const std::string& product);

// The tick labels of the three axes, top to bottom and left to right: the
// voltage axis (six, or seven with a signed CAN APPS range), the frequency
// axis (six, "#,###" right-aligned in five places), the time axis (eleven,
// "##0.00").
struct DataLogAxisLabels {
  std::vector<std::string> volts, hertz, seconds;
};
DataLogAxisLabels DataLogGraph_AxisLabels();

// The room the legend column needs right of the plot area, in world units
// from gLogMaxX (the span S = maxX - minX): the 0.2 S of the layout, or more
// where the graph control is too narrow for the widest legend row and the
// "Time [S]" caption in their fonts, so that the plot area narrows and the
// legend keeps its texts whole. Reads the texts of the product's legend.
Real DataLogGraph_RightMargin(UiHandle dlg, const std::string& product, Real minX, Real maxX);

// Draw into the graph control of dlg.
void DataLogGraph_DrawLegend(UiHandle dlg, const std::string& product);
void DataLogGraph_DrawGrid(UiHandle dlg);
