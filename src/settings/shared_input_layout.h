// Whether the identified module's layouts carry two of the shared inputs:
// the turn-off delay and the pedal calibration (WOT and idle voltages of
// both tracks). PROGRAM writes them in the image of a product group or of
// the identification block, and READ takes them back from there; a module
// whose every layout lacks the bytes keeps neither, and a box for such a
// value shows "N/A" and is greyed rather than take a value that is dropped.
#pragma once

// Structure generation 0 carries the turn-off delay in every group's block;
// generations 1 and 2 in the identification block of the shift-lock,
// speed-control, receiver, access-control and telematics modules (on
// generation 2 the BigQuill's alone) and of the particulate-filter idle
// control of generation 1; not in the shut-down and idle-control blocks.
bool SharedInput_TurnOffDelayHeld();

// Structure generation 0 carries the pedal calibration in its blocks;
// generations 1 and 2 in the identification block of the shift-lock and
// speed-control modules alone.
bool SharedInput_PedalCalibrationHeld();
