// The clone's root folder (where tests/ and src/ are), for tests that read
// files of the tree beyond their own folder. It is compiled into one small
// file of its own (tests/CMakeLists.txt), not into a test program's sources,
// so that those read the same in every clone and come from the compiler
// cache there.
#pragma once

extern const char* const kCorvanSourceRoot;
