#pragma once
// The SHA-256 of some bytes, as 64 lowercase hex digits: how a workspace knows a price file
// it names is still the file it read. OpenSSL's, which uses the processor's SHA
// instructions where it has them.

#include <string>
#include <string_view>

namespace velmora {

std::string Sha256Hex(std::string_view bytes);

}  // namespace velmora
