// The identification road (Ecm_ReadIdentity) against a programmer that
// answers anything: the module-ID reply and the identification block come
// from the input, and so does every further reply the road asks for.
//
// Input: one byte (bit 0: READ's form, which resets and decodes the
// settings the block carries; bit 1: a Gen 2 programmer, else a G3), then
// the script of replies (fuzz_support.h).
//
// Checks: the result says how far the road got and the state agrees with
// it; the structure generation is one of 0 to 7.
#include "fuzz_support.h"
#include "link/module_identity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_ResetLink();
  FuzzBytes in(data, size);
  const uint8_t flags = in.Byte();
  FuzzPort_Attach(in.Rest(), (flags & 2) ? FuzzProg_Gen2 : FuzzProg_G3);

  switch (Ecm_ReadIdentity((flags & 1) != 0)) {
    case IdentResult::NoModuleId:
      FUZZ_CHECK(gEcmReadIdError == 1);
      break;
    case IdentResult::NoIdBlock:
      FUZZ_CHECK(gEcmReadIdError == 0);
      FUZZ_CHECK(gProducts == kProductsUnclassified);
      break;
    case IdentResult::Identified:
      FUZZ_CHECK(gEcmReadIdError == 0);
      FUZZ_CHECK(gExtDataStructNo >= 0 && gExtDataStructNo <= 7);
      break;
  }
  FuzzPort_Detach();
  return 0;
}
