// The workspace reader under libFuzzer: any bytes are read or refused with an Error, never
// a crash, a leak or undefined behaviour (a double cast to an integer out of its range
// included).

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "document/workspace.h"
#include "engine/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    WorkspaceFromJson(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  } catch (const velmora::Error&) {
  }
  return 0;
}
