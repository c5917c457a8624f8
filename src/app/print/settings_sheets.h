// The settings sheets, one per product family. Each draws one sheet on the
// current page of the print job (print_frame.h) and starts no page of its
// own; Settings_Print calls them in this order for the families present.
// pageWidth and pageHeight are the printable area in inches; only the width
// is used, to centre the frame's lines. The sheets only read the settings.
#pragma once

// Shift lock (Tessarin): pedal maps, speed sensor, traction where the
// feature is present, aux input, and Current beside New.
void Print_TessarinPage(float& pageWidth, float& pageHeight);
// Speed control (Ardo1): pedal maps, speed sensor, the electronic throttle
// and traction where present, and Current beside New.
void Print_ArdoPage(float& pageWidth, float& pageHeight);
// Shut-down: the New settings alone, with the pedal maps.
void Print_ShutdownPage(float& pageWidth, float& pageHeight);
// Idle control: Current beside New, worded for a bus or truck or for a
// fork-lift truck.
void Print_IdleCtrlPage(float& pageWidth, float& pageHeight);
// Speedometer: the minimum speed-sensor signal, and Current beside New.
void Print_SpeedometerPage(float& pageWidth, float& pageHeight);
