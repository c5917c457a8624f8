// The heap's set-up (heap_setup.h).
#include "app/heap_setup.h"

#include <malloc.h>

void Heap_SetUp() {
  // Memory the program gives back stays with its heap for the next
  // allocation instead of going back to the system: the start-up's large
  // passing buffers (the programmer files' text, megabytes) then hold the
  // main window's build, and the system is asked for fresh pages once, not
  // twice (on a virtual machine a fresh page costs tens of microseconds).
  // Blocks up to 32 MiB come from the heap too, and it grows 1 MiB at a time.
  // The heap is not asked for large pages: measured from outside, on the
  // X server, they brought the main window no sooner and each opening of a
  // full data log's graph took some 0.7 MiB more.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
}

void Heap_StartUpDone() {
  // Past the start-up nothing needs the kept memory: a window closed (a
  // data log's graph, a file dialog over a folder of thousands of files)
  // gave megabytes back that stayed with the process at every opening.
  // The heap's top is given back beyond glibc's own threshold again.
  mallopt(M_TRIM_THRESHOLD, 128 << 10);
}
