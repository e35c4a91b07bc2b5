/*
 * Computes SHA-256 digests with OpenSSL as lowercase hex, either in one call over a whole text or
 * piece by piece through Sha256, which owns an OpenSSL context holding the running state. Any
 * OpenSSL call that reports failure ends in the same Error.
 */
#include "engine/sha256.h"

#include <openssl/evp.h>

#include "engine/error.h"

namespace velmora {

namespace {

[[noreturn]] void Failed() { throw Error("the checksum of a file could not be worked out"); }

std::string HexOf(const unsigned char* digest, unsigned int length) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  // The high half of each byte comes first, so 0x3a is written "3a" and a 32-byte digest takes 64
  // digits.
  for (unsigned int i = 0; i < length; ++i) hex += kHex[digest[i] >> 4], hex += kHex[digest[i] & 15];
  return hex;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) Failed();
  return HexOf(digest, length);
}

void Sha256::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) Failed();
}

Sha256::Sha256(const Sha256& other) : context_(EVP_MD_CTX_new()) {
  if (!context_ || EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()) != 1) Failed();
}

Sha256& Sha256::operator=(const Sha256& other) {
  // The copy is made in a temporary first, so if it throws, this object keeps its state.
  if (this != &other) *this = Sha256(other);
  return *this;
}

Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
  if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) Failed();
}

// Finalizing ends a context's use for adding bytes, so Hex can be asked midway and again later
// only because it spends the copy.
std::string Sha256::Hex() const {
  // The sum is taken from a copy: the original goes on taking bytes.
  const Sha256 copy(*this);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(copy.context_.get(), digest, &length) != 1) Failed();
  return HexOf(digest, length);
}

}  // namespace velmora
