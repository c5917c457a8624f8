// What the two files of the crypto layer share (not for use outside
// src/platform/crypto).
#pragma once

#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <string>

#include "platform/crypto/crypto.h"

// True when an injected test fault of this kind takes the next library
// call (and uses one of its count up).
bool Crypt_FaultFires(CryptTestFault kind);

// SHA-256 of data into out (32 bytes).
bool Crypt_Sha256(const std::string& data, std::string& out);

// Closes both digest streams (Crypt_ResetStreams).
void Crypt_ResetDigests();

// OpenSSL's libcrypto, loaded at the first call that needs it rather than
// with the program (its loading was a millisecond of every start-up, before
// the first window): each member is the library's function of that name.
// A library that cannot be loaded gives functions that fail (null, 0, or
// nothing), so every call reports its failure as the library's own would.
#define CRYPT_LIB_FUNCTIONS(X) \
  X(EVP_CIPHER_CTX_new) \
  X(EVP_CIPHER_CTX_free) \
  X(EVP_CIPHER_CTX_set_padding) \
  X(EVP_CipherInit_ex) \
  X(EVP_CipherUpdate) \
  X(EVP_aes_256_cfb8) \
  X(EVP_aes_256_ecb) \
  X(EVP_get_digestbyname) \
  X(EVP_MD_CTX_new) \
  X(EVP_MD_CTX_free) \
  X(EVP_DigestInit_ex) \
  X(EVP_DigestUpdate) \
  X(EVP_DigestFinal_ex) \
  X(EVP_MAC_fetch) \
  X(EVP_MAC_free) \
  X(EVP_MAC_CTX_new) \
  X(EVP_MAC_CTX_free) \
  X(EVP_MAC_init) \
  X(EVP_MAC_update) \
  X(EVP_MAC_final) \
  X(OSSL_PARAM_construct_utf8_string) \
  X(OSSL_PARAM_construct_end) \
  X(RAND_bytes)
#define CRYPT_LIB_MEMBER(name) decltype(&::name) name;
struct CryptLibrary {
  CRYPT_LIB_FUNCTIONS(CRYPT_LIB_MEMBER)
};
#undef CRYPT_LIB_MEMBER
const CryptLibrary& Crypt_Lib();
