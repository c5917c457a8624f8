// The side of the settings a single-instance field belongs to, declared with
// the field in its group's list (TESS_SINGLE_FIELDS ... TELEM_SINGLE_FIELDS:
// X(type, name, side)).
//
// The records come in pairs, Current and New; a field that exists once
// belongs to one of these sides all the same, and the resets go by that
// declaration, never by the field's name:
//
//   Module   what the module in hand (or the file opened) holds: the module's
//            words, counters, calibration, working copies the decoders and
//            encoders share. READ and Open clear it before they fill it;
//            once COPY has filled the New column, READ holds what it held
//            for PROGRAM and Save (new_hold.h).
//   New      the New twin of a Current member (COPY writes it from Current,
//            the pages' New column edits it, PROGRAM and Save read it), or a
//            New copy a decoder fills: no reset touches it, and after COPY
//            READ puts back what its decoders wrote into it.
//   Program  the program's own state: the user's requests for the next
//            PROGRAM or Save, a screen's options, what travels with the
//            operator lists. READ keeps it.
#pragma once

#include <cstdint>

enum class FieldSide : uint8_t { Module, New, Program };
