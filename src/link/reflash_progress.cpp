// The firmware stream's progress box: Reflash_Progress.
//
// STAND-IN until the dialog toolkit lands: the stream runs without its
// dialog ("Re-Flash Status:", progress bar 0xC00 and label 0xC02, 200 x 70
// dialog units), so no abort can be asked for. The dialog, with its handler
// Reflash_Progress_Callback (the stream started from its private post
// WM_USER + 1000; Escape asking "Abort the process?"), replaces this body
// once the toolkit is usable; the stream and its progress callback stay.
#include "link/reflash_stream.h"

void Reflash_Progress(intptr_t parent) {
  (void)parent;
  Reflash_Stream(nullptr);
}
