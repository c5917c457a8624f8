# The fuzz build (CORVAN_FUZZ, scripts/fuzz, build/fuzz): every library and
# the targets of tests/fuzz, compiled with AddressSanitizer and
# UndefinedBehaviorSanitizer, every finding fatal. With CORVAN_FUZZ_TARGETS
# the targets are built in a sanitized build instead, beside its tests, from
# the same libraries (which then carry libFuzzer's instrumentation too).
#
# Engine (CORVAN_FUZZ_ENGINE):
#   libfuzzer  clang with its fuzzer runtime: the libraries carry libFuzzer's
#              coverage instrumentation and each target links libFuzzer;
#   driver     any other compiler: each target links tests/fuzz/fuzz_driver.cpp,
#              which replays the corpus and runs a bounded deterministic
#              mutation loop with the same command line.
# Included before src/, so the flags reach every library.
include(CheckCXXSourceCompiles)

set(CORVAN_FUZZ_ENGINE driver)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
  ]] CORVAN_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(CORVAN_HAVE_LIBFUZZER)
    set(CORVAN_FUZZ_ENGINE libfuzzer)
  endif()
endif()
message(STATUS "Fuzz engine: ${CORVAN_FUZZ_ENGINE}")

if(CORVAN_FUZZ_ENGINE STREQUAL "libfuzzer")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# A sanitized build has its sanitizers and its build type's flags already.
if(NOT CORVAN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all)
  if(CORVAN_FUZZ_ENGINE STREQUAL "libfuzzer")
    # -O1 and line tables: quicker to build, and what libFuzzer is tuned for;
    # stack traces keep their file and line.
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
  endif()
  add_compile_options(${_san} -fno-omit-frame-pointer)
  add_link_options(${_san})
endif()
