// The New values of the fields that serve the Current and the New column
// alike, held apart while a READ fills those fields again.
//
// The shared inputs (shared_inputs.h: the pedal calibration, the traction
// set, the WOT speed, the turn-off delay) and the single fields of the
// module's side (field_side.h: identity words, aux input, the speed-tuning
// store, ...) exist once: the decoders fill them, the New column edits
// them, PROGRAM and Save read them. Once COPY has filled the New column they
// are New values, so the reset and the decoders of a READ (of the same
// module or of another one of the truck) would change what the next
// PROGRAM writes, and a value COPY brought into range (the WOT speed) would
// come back out of it. READ therefore keeps what they held before it in a
// hold. PROGRAM puts back every held field that nothing changed after the
// READ (a field edited since keeps the edit) before it identifies the
// module, so the identification still gives the connected module's own
// words; Save shows the held values for the time of the write when the
// module read last is the one the hold came from.
//
// The Current records hold what the module in hand holds (words the
// encoders keep as read, counters). They are held too, and put back only
// when the module PROGRAM identifies is the one they were read from and not
// the one read last.
//
// Once COPY has filled the New column, READ leaves the New side (the New
// records and the single fields of the New side) as it found it: what a
// decoder writes into New while it fills Current is put back at its end, so
// a READ changes no New value, also after a PROGRAM that changed the module.
// The module's event counts the decoders write into both copies (impacts,
// impact resets, telematics events) follow the module on both sides.
#pragma once

#include <cstdint>
#include <memory>

// COPY has filled the New column from the Current one: from now on a READ
// holds the shared fields.
void NewHold_NewFilled();
// No hold and no New column (start values).
void NewHold_Clear();

// At READ's reset, before anything is cleared: takes the hold (the first
// READ after COPY) or the edits made since the last READ.
void NewHold_BeforeRead();
// At the end of READ (whatever its result): puts the New side back and
// takes the values READ left, against which PROGRAM tells an edit from what
// READ wrote.
void NewHold_AfterRead();

// At PROGRAM, before the module is identified: puts back the held shared
// inputs and single fields.
void NewHold_BeforeProgram();
// At PROGRAM, once the module is identified: puts back the held Current
// records when the module is the one they were read from and another one
// was read since; drops the hold.
void NewHold_ProgramIdentified();

// While it lives (a Save), the shared inputs and single fields show their
// held New values, unless edited since, when the module read last is the one
// the hold came from; after a READ of another module, Save writes the
// module in hand.
class NewHoldForSave {
 public:
  NewHoldForSave();
  ~NewHoldForSave();
  NewHoldForSave(const NewHoldForSave&) = delete;
  NewHoldForSave& operator=(const NewHoldForSave&) = delete;

 private:
  bool lent_;
};

// While it lives, a READ changes nothing of the hold nor of the New side
// (the New records and single fields): PROGRAM reads the module it is to
// program aside so, and puts the settings in hand back after it.
class NewHoldAside {
 public:
  NewHoldAside();
  ~NewHoldAside();
  NewHoldAside(const NewHoldAside&) = delete;
  NewHoldAside& operator=(const NewHoldAside&) = delete;

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// The key of the module identified last: its target, structure generation
// and product bits.
uint64_t NewHold_ModuleKey();
