// The one entry point for message boxes.
//
// Failures are reported where they happen, in a modal box, and the operation
// returns false; every box of the system goes through Msg_Box. What shows the
// box is chosen at start: the program installs the dialog toolkit's window
// (Msg_SetHandler), tests keep the recorder, which records every box and
// answers from a script.
#pragma once

#include <string>
#include <vector>

// Buttons (low nibble), icons and modality, combined with |.
enum MsgBoxFlags : unsigned {
  MsgBox_Ok = 0x0,
  MsgBox_OkCancel = 0x1,
  MsgBox_YesNoCancel = 0x3,
  MsgBox_YesNo = 0x4,
  MsgBox_IconError = 0x10,
  MsgBox_IconQuestion = 0x20,
  MsgBox_IconExclamation = 0x30,
  MsgBox_IconInformation = 0x40,
  MsgBox_TaskModal = 0x2000,
};
constexpr unsigned MsgBox_ButtonMask = 0xF;
constexpr unsigned MsgBox_IconMask = 0xF0;

// The button the user chose.
enum MsgBoxResult : int {
  MsgBox_IdOk = 1,
  MsgBox_IdCancel = 2,
  MsgBox_IdYes = 6,
  MsgBox_IdNo = 7,
};

// Shows a box and returns the button chosen. text and title are single-byte
// (Windows-1252) texts.
int Msg_Box(const std::string& text, const std::string& title, unsigned flags);

using MsgBoxHandler = int (*)(const std::string& text, const std::string& title, unsigned flags);

// Installs the function that shows boxes; nullptr restores the recorder.
void Msg_SetHandler(MsgBoxHandler handler);
// The function installed (nullptr: the recorder).
MsgBoxHandler Msg_Handler();

// ---- The recorder (the default handler) ----

struct MsgBoxRecord {
  std::string text;
  std::string title;
  unsigned flags;
};

// Every box shown through the recorder, oldest first.
const std::vector<MsgBoxRecord>& Msg_Recorded();
// Queues the answer of the next box; without a queued answer the recorder
// answers OK for OK boxes, Yes for Yes/No boxes, OK for OK/Cancel boxes.
void Msg_QueueAnswer(int answer);
// Forgets the recorded boxes and the queued answers.
void Msg_ResetRecorder();
// The recorder as a handler, for a harness that wraps it.
int Msg_RecorderHandler(const std::string& text, const std::string& title, unsigned flags);
