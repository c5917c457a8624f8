// The process's memory as Linux and malloc count it, for the memory
// benchmarks and the start-up report (CORVAN_STARTUP_TIMING). Header only:
// the benchmark's empty Qt window, which links none of the program's
// libraries, reads it the same way.
#pragma once

#include <malloc.h>

#include <cstdio>

struct SysProcessMemory {
  long residentKb = 0;   // VmRSS: every page resident, the libraries' shared ones too
  long anonymousKb = 0;  // RssAnon: the process's own pages (heap, stacks, data)
  long heapBytes = 0;    // malloc's heap in use (arena and mapped blocks)
};

// malloc's heap in use, in bytes (no file is read).
inline long Sys_HeapInUseBytes() {
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<long>(mi.uordblks + mi.hblkhd);
}

inline SysProcessMemory Sys_ProcessMemory() {
  SysProcessMemory m;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      std::sscanf(line, "VmRSS: %ld", &m.residentKb);
      std::sscanf(line, "RssAnon: %ld", &m.anonymousKb);
    }
    std::fclose(f);
  }
  m.heapBytes = Sys_HeapInUseBytes();
  return m;
}

// " rss_kb KB anon_kb KB heap_kb KB", as the start-up report ends.
inline void Sys_PrintProcessMemory(FILE* out) {
  const SysProcessMemory m = Sys_ProcessMemory();
  std::fprintf(out, " rss_kb %ld anon_kb %ld heap_kb %ld", m.residentKb, m.anonymousKb, m.heapBytes / 1024);
}
