// The workspace reader under libFuzzer, with the wheel's and the chart's readers of their
// parts: any bytes are read or refused with an Error, never a crash, a leak or undefined
// behaviour (a double cast to an integer out of its range included).

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "chart/chart_json.h"
#include "document/workspace.h"
#include "engine/error.h"
#include "wheel/wheel_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Workspace workspace =
        WorkspaceFromJson(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), {"wheel", "chart"});
    WheelFromJson(workspace.parts.value("wheel", QJsonValue::Undefined));
    ChartFromJson(workspace.parts.value("chart", QJsonValue::Undefined));
  } catch (const velmora::Error&) {
  }
  return 0;
}
