/*
 * Passes each message box to the installed handler, or to a recorder when there is none. The
 * recorder stores the box, then takes the oldest queued answer or picks one from the button bits.
 * It does not call Msg_Box, so an installed handler can delegate to it without looping. The state
 * is global and unlocked.
 */
#include "platform/sys/message_box.h"

#include <deque>

namespace {
MsgBoxHandler gMsgHandler = nullptr;
std::vector<MsgBoxRecord> gMsgRecorded;
std::deque<int> gMsgAnswers;
}  // namespace

int Msg_RecorderHandler(const std::string& text, const std::string& title, unsigned flags) {
  gMsgRecorded.push_back({text, title, flags});
  if (!gMsgAnswers.empty()) {
    int a = gMsgAnswers.front();
    gMsgAnswers.pop_front();
    return a;
  }
  switch (flags & MsgBox_ButtonMask) {
    case MsgBox_YesNo:
    case MsgBox_YesNoCancel:
      return MsgBox_IdYes;
    default:
      return MsgBox_IdOk;
  }
}

int Msg_Box(const std::string& text, const std::string& title, unsigned flags) {
  if (gMsgHandler) return gMsgHandler(text, title, flags);
  return Msg_RecorderHandler(text, title, flags);
}

void Msg_SetHandler(MsgBoxHandler handler) { gMsgHandler = handler; }
MsgBoxHandler Msg_Handler() { return gMsgHandler; }
const std::vector<MsgBoxRecord>& Msg_Recorded() { return gMsgRecorded; }
void Msg_QueueAnswer(int answer) { gMsgAnswers.push_back(answer); }
void Msg_ResetRecorder() {
  gMsgRecorded.clear();
  gMsgAnswers.clear();
}
