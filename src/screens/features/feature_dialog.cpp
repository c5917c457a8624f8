// The shared pieces of the shift-lock feature screens (feature_dialog.h).
#include "screens/features/feature_dialog.h"

#include <algorithm>

#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"

// Feature_Decl keeps a pointer into the returned vector, so a caller has to store the result for
// as long as its declaration is in use. A row side whose id is 0 gets neither control nor caption.
std::vector<PageControl> Feature_Controls(const FeatureLayout& l, const FeatureRow* rows, size_t count,
                                          const std::vector<PageControl>& others) {
  std::vector<PageControl> out;
  auto control = [&](const FeatureRow& r, bool current) {
    const int id = current ? r.CurId : r.NewId;
    if (id == 0) return;
    const int x0 = current ? l.CurX : l.NewX;
    if (r.Kind == UiKind_Edit) {
      const uint32_t style = current ? kPageS_CurBox : kPageS_NewBox;
      out.push_back({id, UiKind_Edit, style, "", x0 + (r.X >= 0 ? r.X : l.BoxX), r.Y, r.W >= 0 ? r.W : l.BoxW, 13,
                     l.Font});
    } else {
      // A Current radio is also disabled; a Current check box relies on its own style alone.
      const uint32_t style = (current ? kPageS_CurCheck : kPageS_NewCheck) |
                             (r.Kind == UiKind_Radio && current ? UiS_Disabled : 0u);
      // Without a width of its own, a check or radio runs from the caption's left edge to the
      // box's right edge: 86 + 40 - 4 = 122 units in the EAT layout.
      out.push_back({id, r.Kind, style, r.Caption, x0 + (r.X >= 0 ? r.X : l.LabelX), r.Y,
                     r.W >= 0 ? r.W : l.BoxX + l.BoxW - l.LabelX, 11, l.Font, PageColors_Page});
    }
  };
  // The first radio of a run starts its group, one group per column.
  auto first = [&](size_t i) { return rows[i].Kind == UiKind_Radio && (i == 0 || rows[i - 1].Kind != UiKind_Radio); };
  for (size_t i = 0; i < count; ++i) {
    control(rows[i], false);
    // The id test matters: a row without a New control has added nothing, so back() would be some
    // other control or, on an empty list, undefined.
    if (first(i) && rows[i].NewId != 0) out.back().Style |= UiS_Group;
  }
  out.insert(out.end(), others.begin(), others.end());
  for (size_t i = 0; i < count; ++i) {
    const FeatureRow& r = rows[i];
    if (r.Kind == UiKind_Edit && r.Caption && *r.Caption) {
      // Ids go by row index, whether or not a row has a caption: row 1 on base 0x980 takes 0x982
      // for Current and 0x983 for New.
      const int id = l.LabelIdBase + 2 * static_cast<int>(i);
      if (r.CurId != 0)
        out.push_back({id, UiKind_Label, UiS_Right, r.Caption, l.CurX + l.LabelX, r.Y + 2, l.LabelW, 10, l.Font,
                       PageColors_Page});
      if (r.NewId != 0)
        out.push_back({id + 1, UiKind_Label, UiS_Right, r.Caption, l.NewX + l.LabelX, r.Y + 2, l.LabelW, 10,
                       l.Font, PageColors_Page});
    }
    control(r, true);
    if (first(i) && r.CurId != 0) out.back().Style |= UiS_Group;
  }
  return out;
}

std::vector<PageControl> Feature_Join(std::initializer_list<std::vector<PageControl>> parts) {
  std::vector<PageControl> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The title is 76 units wide in the 80-unit band, leaving 2 on either side. With H 200 and Bottom
// 30 the bottom strip starts at y 170.
std::vector<PageControl> Feature_Chrome(const FeatureChrome& c) {
  return {
      {c.ExitId, UiKind_Button, kPageS_Button, "Exit", c.ExitX, c.ExitY, 60, 16, 2},
      {c.TitleId, UiKind_Label, UiS_Center, c.Title, c.MiddleX + 2, 12, 76, 30, 6, PageColors_RedOnWhite},
      {c.BandIds, UiKind_Rect, 0, "", c.MiddleX, 0, 80, c.H},
      {c.BandIds + 1, UiKind_Rect, 0, "", 0, 0, c.W, 3},
      {c.BandIds + 2, UiKind_Rect, 0, "", 0, c.H - c.Bottom, c.W, c.Bottom},
      {c.BandIds + 3, UiKind_Rect, 0, "", 0, 0, 3, c.H},
      {c.BandIds + 4, UiKind_Rect, 0, "", c.W - 3, 0, 3, c.H},
  };
}

std::vector<PageControl> Feature_Box(int frameId, int headId, const char* heading, int x, int y, int w, int h) {
  return {
      {headId, UiKind_Label, UiS_Center, heading, x + 2, y + 2, w - 4, 11, 5, PageColors_Section},
      {frameId, UiKind_Frame, 0, "", x, y, w, h},
  };
}

// The screen's own fonts are set after the controls are added, because they are addressed by
// control id and replace the font the declaration gave.
int Feature_RunDialog(UiHandle owner, const char* caption, int w, int h, UiHandler cb, const PageDecl& decl,
                      std::initializer_list<FeatureFont> fonts) {
  const UiDialogDef def{caption, 0, 0, w, h, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, cb);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, decl);
  for (const FeatureFont& f : fonts) Ui_SetFont(dlg, f.Id, UiFont{f.Face, f.Points, f.Bold});
  return Ui_DialogModal(dlg);
}

void Feature_TakeApps1(UiHandle dlg, const PageDecl& d, const PageField& apps1, const PageField& apps2, Real typed) {
  const Real v = Feature_ClipBetween(typed, gIdleApps1V, gWOTApps1V);
  // Decided before the store below replaces the held value, and on the voltage as typed, not as
  // clipped. A row with no New value counts as edited.
  const bool edited = apps1.New.Empty() || typed != apps1.New.Get();
  Page_StoreNew(dlg, d, apps1, v);
  if (edited) Page_StoreNew(dlg, d, apps2, Input_Apps2_From_Apps1(v));
}

// The link runs one way: an APPS2 edit leaves APPS1 as it is.
void Feature_TakeApps2(UiHandle dlg, const PageDecl& d, const PageField& apps2, Real typed) {
  Page_StoreNew(dlg, d, apps2, Feature_ClipBetween(typed, gIdleApps2V, gWOTApps2V));
}

// "1,250.5" is read as 1250.5.
Real Feature_ReadNoCommas(UiHandle dlg, int id) {
  std::string text = Ui_GetText(dlg, id);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return Number_Read(text);
}

namespace {

constexpr uint8_t kLiveLastByte = 14;  // the sample's words end at frame byte 14

// The last usable offset for a live sample is 13, whose low byte is frame byte 14.
uint16_t Word(int frameOffset) {
  return static_cast<uint16_t>((gRxBuf[static_cast<size_t>(frameOffset)] << 8) |
                               gRxBuf[static_cast<size_t>(frameOffset) + 1]);
}

}  // namespace

// Any outcome other than Identified counts as failure.
bool Feature_Reidentify(uint8_t idAddress, const std::string& /*failed*/) {
  // A failed exchange has been told by the link.
  return Ecm_IdentifyAgain(idAddress) == IdentResult::Identified;
}

bool Feature_LiveSample(const std::string& failed) {
  if (!Corvan_Request(kAddrProgrammer, Cmd_LiveSample, 1)) return false;  // the link has told it
  // Frame byte 4 counts the bytes that follow it; bytes 5 to 14 are ten, so a count below 10 is
  // refused before the scaling globals change.
  if (gRxBuf[4] < kLiveLastByte - 4) {
    Msg_Box(failed + "Incomplete Data from Module ", " ", MsgBox_IconError);
    return false;
  }
  gInputFullScale = Input_Full_Scale();
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  return true;
}

// Needs a successful Feature_LiveSample first, and no other exchange since, as it reads the
// receive buffer and the scaling set there. A count of 512 out of 1024 gives half the full scale.
Real Feature_LiveVolts(int frameOffset) {
  return gInputFullScale * static_cast<Real>(Word(frameOffset)) / static_cast<Real>(gAdcFullCount);
}

uint16_t Feature_PwmPeriod(int32_t freqTenths, int prescaler) {
  if (freqTenths <= 0) return 0;
  // The timer runs period + 1 ticks, hence the - 1: 100 Hz (1000 tenths) with prescaler 8 gives
  // 20000 - 1 = 19999. Clamping before the cast keeps a very low frequency at 65535 instead of
  // wrapping.
  const int64_t p = Real_RoundEven(10.0L * 16000000 / (static_cast<Real>(freqTenths) * prescaler) - 1);
  return static_cast<uint16_t>(std::clamp<int64_t>(p, 0, 0xFFFF));
}

uint16_t Feature_DutyCount(Real percent, uint16_t period) {
  const Real full = static_cast<Real>(period) + 1;
  // A period of 65535 makes the full count 65536, which 16 bits can't hold, so it stops at 65535.
  if (percent > 100) return static_cast<uint16_t>(std::min<Real>(full, 0xFFFF));
  // Written as a negation so that a NaN percentage also gives 0.
  if (!(percent > 0)) return 0;
  // 50 % of period 19999 is 10000. The clamp still matters at exactly 100 %, where period 65535
  // would give 65536 and wrap to 0.
  return static_cast<uint16_t>(std::clamp<int64_t>(Real_RoundEven(full * percent / 100), 0, 0xFFFF));
}
