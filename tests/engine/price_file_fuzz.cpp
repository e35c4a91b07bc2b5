// libFuzzer target for the price reader and the pivot rules: any text either reads or is
// refused with a message naming the file; what reads is in time order with each bar's open
// and close within its low to its high; and every rule's pivots stand on bars, in bar
// order, at the bar's high or low.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "engine/pivots.h"
#include "engine/price_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view kFileName = "fuzz.csv";

void CheckBars(const velmora::PriceHistory& history) {
  Check(!history.bars.empty());
  for (std::size_t i = 0; i < history.bars.size(); ++i) {
    const velmora::Bar& bar = history.bars[i];
    Check(bar.Low() <= bar.Open() && bar.Open() <= bar.High());
    Check(bar.Low() <= bar.Close() && bar.Close() <= bar.High());
    if (i == 0) continue;
    const velmora::Bar& before = history.bars[i - 1];
    Check(before.day < bar.day || (before.day == bar.day && before.second < bar.second));
  }
}

void CheckPivots(const velmora::PriceHistory& history, std::string_view ruleText) {
  const velmora::PivotRule rule = velmora::ReadPivotRule(ruleText);
  std::size_t lastBar = 0;
  for (const velmora::Pivot& pivot : velmora::FindPivots(history, rule)) {
    Check(pivot.bar < history.bars.size() && pivot.bar >= lastBar);
    const velmora::Bar& bar = history.bars[pivot.bar];
    Check(pivot.grains == (pivot.high ? bar.High() : bar.Low()));
    lastBar = pivot.bar;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmora::PriceHistory history;
  try {
    history = velmora::ParsePriceHistory(text, kFileName);
  } catch (const velmora::Error& error) {
    Check(std::string_view(error.what()).starts_with(kFileName));
    return 0;
  }
  CheckBars(history);
  for (const char* rule : {"bars:1,1", "bars:2,3", "bars:30,30", "zigzag:1%", "zigzag:0.5", "zigzag:0-16", "swing:1",
                           "swing:2", "swing:1,next", "swing:3,next"})
    CheckPivots(history, rule);
  return 0;
}
