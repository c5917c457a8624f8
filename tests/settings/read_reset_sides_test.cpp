// READ's reset goes by the side each single field is declared on
// (field_side.h), never by its name: from a state where every field of
// every record and every single field holds a marker, Settings_ResetForRead
// and Settings_ResetAll leave every New record field and every single field
// of the New side or the program's own state as it was (the access-control
// impact record count the one New field a reset writes), and READ's reset
// leaves nothing of the module side of what was there before.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <type_traits>

#include "record_snapshot.h"
#include "settings/field_side.h"
#include "settings/settings_records.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"

namespace {

using Values = std::map<std::string, std::string>;

template <class T>
std::string SideText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return "'" + v + "'";
  } else if constexpr (std::is_same_v<T, Real>) {
    return snap::Text(v);  // the value: an 80-bit real has padding bytes
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    // A record with padding bytes is marked "~": a cleared record may keep
    // the marker in its padding.
    std::string s = std::has_unique_object_representations_v<T> ? "" : "~";
    for (unsigned char c : bytes) s += std::to_string(c) + ".";
    return s;
  }
}

template <class T>
void Mark(T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    v = "marked";
  } else if constexpr (std::is_same_v<T, Real>) {
    v = 7.25L;
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(&v), 0x5A, sizeof(T));
  }
}

// Every New record field, by group and name.
Values NewRecords() {
  Values s;
  auto put = [&s](const char* group) {
    return [&s, group](const char* n, const auto& f) { s[std::string(group) + "." + n] = SideText(f); };
  };
  Tess_VisitFields(gTessNew, put("Tess"));
  Ardo_VisitFields(gArdoNew, put("Ardo"));
  Sd_VisitFields(gSdNew, put("Sd"));
  Idle_VisitFields(gIdleNew, put("Idle"));
  Speedo_VisitFields(gSpeedoNew, put("Speedo"));
  IrRf_VisitFields(gIrRfNew, put("IrRf"));
  Acc_VisitFields(gAccNew, put("Acc"));
  Telem_VisitFields(gTelemNew, put("Telem"));
  return s;
}

// The single fields of one side, by name.
Values Singles(FieldSide which) {
  Values s;
  Settings_VisitSingleFieldSides([&](const char* n, const auto& f, FieldSide side) {
    if (side == which) s[n] = SideText(f);
  });
  if (which == FieldSide::Module)
    SharedInput_VisitFields([&](const char* n, const auto& f) { s[std::string("shared.") + n] = SideText(f); });
  return s;
}

// Every field of every record and every single field marked.
void MarkEverything() {
  auto mark = [](const char*, auto& f) { Mark(f); };
  for (auto* r : {&gTessCur, &gTessNew}) Tess_VisitFields(*r, mark);
  for (auto* r : {&gArdoCur, &gArdoNew}) Ardo_VisitFields(*r, mark);
  for (auto* r : {&gSdCur, &gSdNew}) Sd_VisitFields(*r, mark);
  for (auto* r : {&gIdleCur, &gIdleNew}) Idle_VisitFields(*r, mark);
  for (auto* r : {&gSpeedoCur, &gSpeedoNew}) Speedo_VisitFields(*r, mark);
  for (auto* r : {&gIrRfCur, &gIrRfNew}) IrRf_VisitFields(*r, mark);
  for (auto* r : {&gAccCur, &gAccNew}) Acc_VisitFields(*r, mark);
  for (auto* r : {&gTelemCur, &gTelemNew}) Telem_VisitFields(*r, mark);
  Settings_VisitSingleFieldSides([](const char*, auto& f, FieldSide) { Mark(f); });
  SharedInput_VisitFields(mark);
}

class ReadResetSides : public ::testing::Test {
 protected:
  void SetUp() override { snap::ResetAllSettingsState(); }
  void TearDown() override { snap::ResetAllSettingsState(); }
};

// Every single field is declared on one side, and the sides the resets keep
// are named where they are meant: the New twins whose names carry no "New"
// and the program's requests.
TEST_F(ReadResetSides, EverySingleFieldHasItsSide) {
  std::map<std::string, FieldSide> sides;
  Settings_VisitSingleFieldSides([&](const char* n, const auto&, FieldSide side) {
    EXPECT_TRUE(sides.emplace(n, side).second) << n << " is declared twice";
  });
  EXPECT_GT(sides.size(), 300u);
  const std::map<std::string, FieldSide> declared = {
      {"gAcc_RFIDCardType", FieldSide::New},
      {"gTelem_Xds2ImpactMaxSoftImpactEventsPerMin", FieldSide::New},
      {"gIoLogicBlockNew", FieldSide::New},
      {"gIoOptionsNew", FieldSide::New},
      {"gIoOptions", FieldSide::Module},
      {"IoLogicBlock", FieldSide::Module},
      {"gArdo_G25DuneValeFuelMilage", FieldSide::Program},
      {"gArdo_G25DuneValeCurrentIdleTime", FieldSide::Program},
      {"gArdo_G25DuneValeStoredFiguresPending", FieldSide::Program},
      // A name with "New" in it on the program's side: the file copy of
      // the operator actions ("New Driver").
      {"gAcc_AccessOperatorActionsNewDri", FieldSide::Program},
  };
  for (const auto& [name, side] : declared) {
    ASSERT_TRUE(sides.count(name)) << name;
    EXPECT_EQ(static_cast<int>(sides[name]), static_cast<int>(side)) << name;
  }
}

struct ResetCase {
  const char* name;
  void (*reset)();
  bool clearsModule;  // nothing of the module side survives
};

TEST_F(ReadResetSides, TheResetsTouchNoNewFieldAndNoRequest) {
  const ResetCase cases[] = {
      {"Settings_ResetForRead", Settings_ResetForRead, true},
      {"Settings_ResetAll", Settings_ResetAll, false},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // What the module side holds after the reset from nothing.
    snap::ResetAllSettingsState();
    c.reset();
    const Values moduleAfter = Singles(FieldSide::Module);

    MarkEverything();
    Values newRecords = NewRecords();
    const Values newSingles = Singles(FieldSide::New), program = Singles(FieldSide::Program);
    c.reset();
    newRecords["Acc.ImpactResetCount"] = SideText(gAccNew.ImpactResetCount);
    EXPECT_EQ(gAccNew.ImpactResetCount, 0) << "the one New field a reset writes";

    // A cleared record with padding bytes may keep the marker in them: the
    // module-side check passes over such records.
    auto same = [](const Values& want, const Values& got, const char* what, bool skipPadded) {
      std::string d;
      for (const auto& [k, v] : want)
        if (got.at(k) != v && !(skipPadded && v.rfind('~', 0) == 0)) d += "\n  " + k;
      EXPECT_TRUE(d.empty()) << what << " the reset changed:" << d;
    };
    same(newRecords, NewRecords(), "New record fields", false);
    same(newSingles, Singles(FieldSide::New), "single fields of the New side", false);
    same(program, Singles(FieldSide::Program), "single fields of the program's own state", false);
    if (c.clearsModule) same(moduleAfter, Singles(FieldSide::Module), "module-side fields left from before", true);
  }
}

}  // namespace
