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
struct CryptLibrary {
  decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
  decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
  decltype(&::EVP_CIPHER_CTX_set_padding) EVP_CIPHER_CTX_set_padding;
  decltype(&::EVP_CipherInit_ex) EVP_CipherInit_ex;
  decltype(&::EVP_CipherUpdate) EVP_CipherUpdate;
  decltype(&::EVP_aes_256_cfb8) EVP_aes_256_cfb8;
  decltype(&::EVP_aes_256_ecb) EVP_aes_256_ecb;
  decltype(&::EVP_get_digestbyname) EVP_get_digestbyname;
  decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new;
  decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free;
  decltype(&::EVP_DigestInit_ex) EVP_DigestInit_ex;
  decltype(&::EVP_DigestUpdate) EVP_DigestUpdate;
  decltype(&::EVP_DigestFinal_ex) EVP_DigestFinal_ex;
  decltype(&::EVP_MAC_fetch) EVP_MAC_fetch;
  decltype(&::EVP_MAC_free) EVP_MAC_free;
  decltype(&::EVP_MAC_CTX_new) EVP_MAC_CTX_new;
  decltype(&::EVP_MAC_CTX_free) EVP_MAC_CTX_free;
  decltype(&::EVP_MAC_init) EVP_MAC_init;
  decltype(&::EVP_MAC_update) EVP_MAC_update;
  decltype(&::EVP_MAC_final) EVP_MAC_final;
  decltype(&::OSSL_PARAM_construct_utf8_string) OSSL_PARAM_construct_utf8_string;
  decltype(&::OSSL_PARAM_construct_end) OSSL_PARAM_construct_end;
  decltype(&::RAND_bytes) RAND_bytes;
};
const CryptLibrary& Crypt_Lib();
