// Bytes the process's heap holds for live allocations, for tests that check
// an operation leaves nothing behind. Under AddressSanitizer the C library's
// counters see none of the heap (the sanitizer's allocator serves every
// malloc), so the sanitizer's own count is read there.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define CORVAN_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVAN_HEAP_FROM_ASAN 1
#endif
#endif

#ifdef CORVAN_HEAP_FROM_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

inline long HeapBytesInUse() {
#ifdef CORVAN_HEAP_FROM_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>(m.uordblks + m.hblkhd);
#endif
}
