// What the settings in hand were made from, group by group: whether each
// product group's settings are whole, and the module features they were
// made under.
//
//   READ    the Current settings of every group the module carries and
//           that READ read to its end are whole, made under the module's
//           features as READ left them
//   Open    the Current settings of every group whose section the file
//           holds are whole, made under the features its product-feature
//           lines give (those of the module the file was saved from)
//   COPY    the New settings of a group were made from what the Current
//           ones were made from (each group's copy notes its own)
//   start   nothing is whole; nothing was made from anything
//
// PROGRAM asks, for every group it would write, whether the New settings
// may go into the module it identified (Provenance_Refusal): only when they
// are whole and were made under the features the module now has for that
// group. The settings themselves and the module's features are the other
// parts' state; this keeps the two notes (Current's and New's) only.
//
// Compared are the group's product-feature flags that the settings file
// carries (a flag without a line of its own cannot tell a file's module
// from another one), the structure generation where the settings carry it
// (a file's receiver, access-control and telematics sections do not), and
// whether the module is a Gen 2 product.
#pragma once

#include <cstdint>
#include <string>

#include "settings/feature_flags.h"

enum class SettingsMadeFrom : uint8_t { Nothing, Module, File };

struct SettingsProvenance {
  SettingsMadeFrom from = SettingsMadeFrom::Nothing;
  int32_t heldBits = 0;   // the product groups the module or the file had
  int32_t wholeBits = 0;  // those whose settings are whole
  ProductFeatureFlags flags{};
  int32_t structNo = -1;  // structure generation (-1: the settings do not carry it)
  int32_t gen2 = 0;       // gGen2Product
};

// READ reached the module: products is the module's product set, whole the
// groups it read to their end; the features are those in hand now.
void Provenance_ModuleRead(int32_t products, int32_t whole);
// Open loaded a file whose sections hold the groups whole (product bits);
// structKnown: one of them carries the structure generation.
void Provenance_FileOpened(int32_t whole, bool structKnown);
// COPY of the group of product bit: its New settings take the Current
// settings' note.
void Provenance_Copied(int32_t bit);
// The program's start: nothing made from anything.
void Provenance_Forget();

const SettingsProvenance& Provenance_Current();
// The note of the New settings of the group of product bit.
const SettingsProvenance& Provenance_New(int32_t bit);
// Whether a COPY gave any group's New settings something read or opened.
bool Provenance_NewMadeFromAnything();
// Puts a Current note back (a READ or Open whose result was put back).
void Provenance_RestoreCurrent(const SettingsProvenance& p);

// Empty when PROGRAM may write the New settings of the group of product bit
// into the module whose features are in hand; otherwise why not, in the
// technician's words, as the "Not Written" message gives it after the
// group's name.
std::string Provenance_Refusal(int32_t bit);
