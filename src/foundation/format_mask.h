// The format-mask printer: every number the system shows, prints or writes
// into a file goes through Format_Mask.
//
// Mask characters:
//   "0"   a digit position that always shows a digit ("00" gives 06)
//   "#"   a digit position that shows a digit only where the number has one
//   "."   the decimal point (the first one; a mask ending in "." still prints it)
//   ","   among the integer digit positions: a "," between every three
//         integer digits written, counted from the point (1,234,567)
//   "\x"  writes the character x
//   "*x"  counts as two digit positions and makes x the fill of every empty
//         integer digit position, so the result has a fixed width
//         ("* #,##0" right-aligns in 6 characters plus one per separator)
//   "%"   writes "%" and prints the value times 100
//   "..." text in double quotes is written as it stands
//   anything else is written as it stands.
// The value is rounded to as many decimals as the mask has digit positions
// after the point, to nearest, an exact half going to the even digit; the
// half is judged on the value's decimal form to 18 significant digits, so
// 0.0125 under "#0.000" prints 0.012 and 2.5 under "###0" prints 2. The
// integer part always shows all its digits, never cut to the mask. "#"
// positions after the point drop trailing zeros. A negative value gets "-"
// directly before its first digit; one that rounds to zero keeps the sign
// under a mask with decimals (-0.000) and loses it under one without.
// Independent of the locale: the point is "." and the separator "," always.
// NaN and infinities print as 0 does. An empty mask prints the value in its
// shortest form to 18 significant digits.
//
// The units place. Screens disagree on what a "#" that stands in the units
// place prints for a value below 1: most screens, the printed sheets and the
// settings file always show one digit there (0 under "#" prints "0", 0.1
// under "###.000" prints "0.100"); the receiver and access-control screens
// and their list files and listings write nothing where no digit falls (0.25
// under "###.00" prints ".25", 0 under "#" prints ""). The choice is the
// units argument; the constants below are the one place that says which
// screens follow which rule, and callers pass the constant of their screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/real.h"

enum MaskUnits {
  MaskUnits_Digit,  // a "#" units place shows "0" when the value is below 1
  MaskUnits_Bare,   // a "#" units place writes nothing when the value is below 1
};

// Settings pages and dialogs, the settings file and the vehicle settings
// files, printed sheets, data logs, CAN, events, telematics, messages.
constexpr MaskUnits kMaskUnits_Common = MaskUnits_Digit;
// Receiver and RF ID list screens and files, access-control and operator
// list screens, list files and listings.
constexpr MaskUnits kMaskUnits_ReceiverAccess = MaskUnits_Bare;
// The engine warm-up screen's threshold as its box takes it ("#####.00").
constexpr MaskUnits kMaskUnits_WarmUpEntry = MaskUnits_Bare;
// The vehicle speed threshold dialog's speeds (62500 / 65535 Hz shows ".95").
constexpr MaskUnits kMaskUnits_SpeedThreshold = MaskUnits_Bare;

// The value written through the mask.
std::string Format_Mask(Real value, std::string_view mask, MaskUnits units = kMaskUnits_Common);

// A mask parsed once, for many values written through it (the columns of a
// file). Format gives exactly what Format_Mask gives for the same mask and
// units; it finds the digits of values from about 1e-10 to 1e17 by integer
// arithmetic, Format_Mask by the decimal conversion.
class CompiledMask {
 public:
  explicit CompiledMask(std::string_view mask, MaskUnits units = kMaskUnits_Common);
  std::string Format(Real value) const;
  // Format, appended to out.
  void AppendTo(std::string& out, Real value) const;

  struct Parsed;

 private:
  std::shared_ptr<const Parsed> parsed_;
};
