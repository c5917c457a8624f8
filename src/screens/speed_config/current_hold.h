// A hold of Current-side settings that a dialog works on: the speed-control
// configuration's dialogs edit their records in place of a copy of their own
// (the I/O logic structure IoLogicBlock, the I/O options gIoOptions, the
// Current ECM CAN switch and type), and only their "Load Changes" carries
// the edits into New. Current holds what READ or Open gave: the hold keeps
// the records as the dialog found them and puts them back when it ends, so
// that an opening's own clips and fills, and edits never loaded, leave
// Current as it was. Within the dialog (and the dialogs it opens) the
// records are its working copy: the configuration screen holds them for
// its run, so that the I/O logic and ECM CAN dialogs it opens keep their
// uncommitted edits from one opening to the next while it is open.
#pragma once

#include <tuple>

template <class... T>
class CurrentHold {
 public:
  explicit CurrentHold(T&... held) : held_(held...), kept_(held...) {}
  ~CurrentHold() { held_ = kept_; }
  CurrentHold(const CurrentHold&) = delete;
  CurrentHold& operator=(const CurrentHold&) = delete;

 private:
  std::tuple<T&...> held_;
  std::tuple<T...> kept_;
};
