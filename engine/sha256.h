#pragma once
// The SHA-256 of some bytes, as 64 lowercase hex digits: how a workspace knows a price file
// it names is still the file it read. OpenSSL's, which uses the processor's SHA
// instructions where it has them. Sha256 takes the bytes in parts, and a copy goes on from
// where the original stood: a file that grows is summed on from its part read before.

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace velmora {

std::string Sha256Hex(std::string_view bytes);

class Sha256 {
 public:
  Sha256();
  Sha256(const Sha256& other);
  Sha256& operator=(const Sha256& other);
  Sha256(Sha256&&) noexcept = default;
  Sha256& operator=(Sha256&&) noexcept = default;
  ~Sha256();

  void Add(std::string_view bytes);
  // The sum of the bytes added so far; more may be added after.
  std::string Hex() const;

 private:
  struct Free {
    void operator()(evp_md_ctx_st* context) const;
  };
  std::unique_ptr<evp_md_ctx_st, Free> context_;
};

}  // namespace velmora
