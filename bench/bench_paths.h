// The programs the start-up benchmark starts, by their paths in the build
// folder (bench/CMakeLists.txt writes them into bench_paths.cpp there).
#pragma once

extern const char* const kBenchProgramFile;      // corvan-programmer
extern const char* const kBenchEmptyWindowFile;  // corvan_empty_window, its floor
