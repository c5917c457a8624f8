// The heap's set-up (heap_setup.h).
#include "app/heap_setup.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Grows the heap once by tens of MiB (address space; pages come as they
// are written) and asks the system to back that part with large pages
// where it offers them on request (transparent huge pages set to
// "madvise"). The start-up writes some ten thousand fresh pages (the
// programmer files' text, the main window's build); with large pages each
// fault brings 2 MiB instead of 4 KiB, and on a virtual machine a fault
// costs tens of microseconds. Where the system offers no large pages the
// advice is ignored and nothing else changes.
void HeapSetUp_LargePages() {
  constexpr uintptr_t kLarge = uintptr_t{2} << 20;
  char* const before = static_cast<char*>(sbrk(0));
  mallopt(M_TOP_PAD, 24 << 20);
  void* volatile grow = malloc(8 << 20);  // volatile: the pair is not optimised away
  free(grow);
  mallopt(M_TOP_PAD, 1 << 20);
  char* const top = static_cast<char*>(sbrk(0));
  if (before == reinterpret_cast<char*>(-1) || top == reinterpret_cast<char*>(-1)) return;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(before) + kLarge - 1) & ~(kLarge - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(top) & ~(kLarge - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

void Heap_SetUp() {
  // Memory the program gives back stays with its heap for the next
  // allocation instead of going back to the system: the start-up's large
  // passing buffers (the programmer files' text, megabytes) then hold the
  // main window's build, and the system is asked for fresh pages once, not
  // twice (on a virtual machine a fresh page costs tens of microseconds).
  // Blocks up to 32 MiB come from the heap too, and it grows 1 MiB at a time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
  HeapSetUp_LargePages();
}
