// The New values of the fields that serve the Current and the New column
// alike, held apart while a READ fills those fields with another module's
// values.
//
// A single field of the module's side (field_side.h) and a shared input
// exist once: the decoders fill them and PROGRAM and Save read them. Once
// COPY has filled the New column they are New values too, so the reset and
// the decoders of a READ (of the same module or of another one of the same
// truck) would change what the next PROGRAM writes. READ therefore keeps
// what they held before it in a hold; PROGRAM puts back every such field
// that nothing changed after the READ (a field edited since keeps the
// edit). The Current records are held the same way and put back when the
// module PROGRAM finds is the one they were read from, not the one read
// last: its own bytes (words the encoders keep as read) are written again.
#pragma once

#include <cstdint>

// COPY has filled the New column from the Current one: from now on a READ
// holds the shared fields.
void NewHold_NewFilled();
// No hold and no New column (start values).
void NewHold_Clear();

// At READ's reset, before anything is cleared; moduleKey names the module
// the Current records hold (NewHold_ModuleKey of the module read before).
void NewHold_BeforeRead();
// At the end of READ (whatever its result): the values READ left, against
// which PROGRAM tells an edit from what READ wrote.
void NewHold_AfterRead();

// At PROGRAM, once the module is identified: puts back the held fields (see
// above) and drops the hold.
void NewHold_BeforeProgram();

// The key of the module identified last: its target, structure generation
// and product bits.
uint64_t NewHold_ModuleKey();
