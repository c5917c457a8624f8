// OpenSSL's libcrypto, loaded at its first use (crypto_internal.h).
#include <dlfcn.h>
#include <openssl/opensslv.h>

#include <string>
#include <type_traits>

#include "platform/crypto/crypto_internal.h"

namespace {

// What a function of the library gives when the library is not there: a
// null pointer, 0 or an empty value, which every caller takes as failure.
template <typename F>
struct CryptLibMissing;
template <typename R, typename... A>
struct CryptLibMissing<R (*)(A...)> {
  static R Call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

template <typename F>
void CryptLibBind(void* handle, const char* name, F& f) {
  void* p = handle ? dlsym(handle, name) : nullptr;
  f = p ? reinterpret_cast<F>(p) : &CryptLibMissing<F>::Call;
}

CryptLibrary CryptLibLoad() {
  // The library of the major version the program was built against.
  const std::string file = "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR);
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  CryptLibrary lib{};
#define CRYPT_LIB_BIND(name) CryptLibBind(h, #name, lib.name);
  CRYPT_LIB_FUNCTIONS(CRYPT_LIB_BIND)
#undef CRYPT_LIB_BIND
  return lib;
}

}  // namespace

const CryptLibrary& Crypt_Lib() {
  static const CryptLibrary lib = CryptLibLoad();
  return lib;
}
