// A price history of 1,000,000 one-minute bars as the user pays for it: the import of the
// file (read, checked, held exactly), the pivots of each rule, and the chart's repaint of
// every bar at 1920 pixels, each beside its floor:
// - the import's floor is the plainest parse of the same layout into the same exact
//   values (the bars' days, seconds and prices in the file's finest grain), without
//   the product's checks; the window's import adds the file's checksum and the pivots;
// - the pivots' floors are the rules written as plain loops over the bars;
// - the repaint's floor draws the same bars, one lowest-to-highest line a pixel column,
//   on the same image, without the axes and the pivots.
// Each floor's bars or pivots are checked against the product's before it is timed.

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chart/chart_part.h"
#include "chart/chart_picture.h"
#include "chart/pivot_lines.h"
#include "document/square_document.h"
#include "engine/pivots.h"
#include "engine/price_file.h"
#include "floor_report.h"

namespace {

// kBars also divides the bytes counter and sets the chart's scale, so the import, the chart view
// and the repaint's floor all rely on the file holding exactly this many bars.
constexpr std::int64_t kBars = 1'000'000;
constexpr int kWidth = 1920, kHeight = 1080;

// Minute bars in the history-centre layout, prices of 5 decimals, a random walk.
const std::string& PriceFile() {
  // The initialiser of this static runs once, on the first call, and writes the file; later calls
  // only hand back the path. The fixed seed gives the same walk on each run with the same standard
  // library, so timings can be compared.
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "velmora_bench_minutes.csv").string();
    std::ofstream out(file);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-12, 12), wick(0, 9);
    // Prices are whole units of 0.00001: 110000 is written as 1.10000. The lower bound of 50000 on
    // each close keeps the walk, and the lows a wick of at most 9 below it, well above zero.
    std::int64_t close = 110000;
    auto day = std::chrono::sys_days{std::chrono::year{2020} / 1 / 6};
    int minute = 0;
    char line[160];
    for (std::int64_t i = 0; i < kBars; ++i) {
      const std::int64_t open = close;
      close = std::max<std::int64_t>(50000, open + step(random));
      const std::int64_t high = std::max(open, close) + wick(random), low = std::min(open, close) - wick(random);
      const std::chrono::year_month_day date{day};
      // The fraction is padded to five digits because the remainder loses its leading zeros:
      // 100007 must be written as 1.00007, not 1.7.
      std::snprintf(line, sizeof line, "%04d.%02u.%02u,%02d:%02d,%lld.%05lld,%lld.%05lld,%lld.%05lld,%lld.%05lld,%d\n",
                    static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    minute / 60, minute % 60, static_cast<long long>(open / 100000), static_cast<long long>(open % 100000),
                    static_cast<long long>(high / 100000), static_cast<long long>(high % 100000),
                    static_cast<long long>(low / 100000), static_cast<long long>(low % 100000),
                    static_cast<long long>(close / 100000), static_cast<long long>(close % 100000), 10 + wick(random));
      out << line;
      // The days run on without gaps for weekends: after 23:59 comes 00:00 of the next calendar
      // day, so a million bars cover about 694 days.
      if (++minute == 1440) minute = 0, day += std::chrono::days{1};
    }
    // The stream is closed as the lambda returns, which flushes the last lines before a reader can
    // open the file.
    return file;
  }();
  return path;
}

const velmora::PriceHistory& History() {
  // Read once and shared by the floor checks, the pivots and the chart. In a full run
  // FloorImportPriceFile asks for it before its timed loop, so the pivot benchmarks find it
  // already in memory.
  static const velmora::PriceHistory history = velmora::ReadPriceHistory(PriceFile());
  return history;
}

// The floor's bar: the same values as the product's.
struct PlainBar {
  // Prices are whole numbers in the finest grain of the file once PlainImport has finished; until
  // then each is in the grain given by its own entry in decimals.
  std::int32_t day, second;
  std::int64_t price[4];
  std::int64_t volume;
  std::uint8_t decimals[4];
};

// Reads digits up to the stop character and leaves the position just after it, so calls can be
// chained field by field: "09," gives 9 and moves three characters. Characters are not checked to
// be digits.
std::int64_t Digits(const char*& at, const char* end, char stop) {
  std::int64_t value = 0;
  for (; at < end && *at != stop; ++at) value = value * 10 + (*at - '0');
  ++at;
  return value;
}

std::string PlainRead(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::string text(std::filesystem::file_size(path), '\0');
  if (std::fread(text.data(), 1, text.size(), file) != text.size()) std::abort();
  std::fclose(file);
  return text;
}

std::vector<PlainBar> PlainParse(std::string_view text) {
  std::vector<PlainBar> bars;
  int finest = 0;
  for (const char *at = text.data(), *end = at + text.size(); at < end;) {
    PlainBar bar{};
    const auto year = static_cast<int>(Digits(at, end, '.'));
    const auto month = static_cast<unsigned>(Digits(at, end, '.'));
    const auto day = static_cast<unsigned>(Digits(at, end, ','));
    bar.day = static_cast<std::int32_t>(
        std::chrono::sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count());
    const auto hours = Digits(at, end, ':');
    bar.second = static_cast<std::int32_t>(hours * 3600 + Digits(at, end, ',') * 60);
    for (int p = 0; p < 4; ++p) {
      std::int64_t units = Digits(at, end, '.');
      const char* fraction = at;
      for (; *at != ','; ++at) units = units * 10 + (*at - '0');
      bar.decimals[p] = static_cast<std::uint8_t>(at - fraction);
      finest = std::max(finest, static_cast<int>(at - fraction));
      bar.price[p] = units;
      ++at;
    }
    bar.volume = Digits(at, end, '\n');
    bars.push_back(bar);
  }
  for (PlainBar& bar : bars) {
    for (int p = 0; p < 4; ++p)
      for (int d = bar.decimals[p]; d < finest; ++d) bar.price[p] *= 10;
  }
  return bars;
}

std::vector<PlainBar> PlainImport(const std::string& path) { return PlainParse(PlainRead(path)); }

// The file's SHA-256 in hex, as OpenSSL gives it.
std::string PlainChecksum(std::string_view text) {
  unsigned char digest[32];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// bars:L,R as a plain loop, over the product's bars or the floor's own (both keep their
// prices in the order open, high, low, close).
template <typename AnyBar>
std::vector<velmora::Pivot> PlainBarsPivots(const std::vector<AnyBar>& bars, std::size_t left, std::size_t right) {
  const auto highOf = [&](std::size_t i) { return bars[i].price[velmora::Bar::kHigh]; };
  const auto lowOf = [&](std::size_t i) { return bars[i].price[velmora::Bar::kLow]; };
  std::vector<velmora::Pivot> pivots;
  for (std::size_t i = left; i + right < bars.size(); ++i) {
    bool high = true, low = true;
    for (std::size_t j = i - left; j < i; ++j) high &= highOf(i) > highOf(j), low &= lowOf(i) < lowOf(j);
    for (std::size_t j = i + 1; j <= i + right; ++j) high &= highOf(i) >= highOf(j), low &= lowOf(i) <= lowOf(j);
    if (high) pivots.push_back({i, true, true});
    if (low) pivots.push_back({i, false, true});
  }
  return pivots;
}

bool SamePivots(const std::vector<velmora::Pivot>& a, const std::vector<velmora::Pivot>& b) {
  // Given both ends of both ranges, std::equal returns false for lists of different lengths
  // instead of reading past the shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const velmora::Pivot& x, const velmora::Pivot& y) {
    return x.bar == y.bar && x.high == y.high && x.confirmed == y.confirmed;
  });
}


// Prices are compared as whole numbers, so both sides must have settled on the same grain. The
// size test comes first and keeps the index within both vectors.
bool SameBars(const std::vector<PlainBar>& plain, const velmora::PriceHistory& history) {
  if (plain.size() != history.bars.size()) return false;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const velmora::Bar& bar = history.bars[i];
    if (plain[i].day != bar.day || plain[i].second != bar.second || plain[i].volume != bar.volume) return false;
    for (int p = 0; p < 4; ++p)
      if (plain[i].price[p] != bar.price[p]) return false;
  }
  return true;
}

void ImportPriceFile(benchmark::State& state) {
  // Asking for the path before the loop keeps the writing of the file out of the timing.
  const std::string& path = PriceFile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const velmora::PriceHistory history = velmora::ReadPriceHistory(path);
    // Capacity rather than size is counted, so room reserved but not filled shows up in the bytes
    // a bar.
    bytes = history.bars.capacity() * sizeof(velmora::Bar);
    benchmark::DoNotOptimize(history.bars.data());
  }
  state.counters["bytes a bar"] = static_cast<double>(bytes) / kBars;
}

void FloorImportPriceFile(benchmark::State& state) {
  // The comparison runs before the loop and so is not timed; a difference ends this benchmark with
  // an error instead of a time. In the loop the temporary vector is freed within each iteration,
  // just as the product's history is.
  if (!SameBars(PlainImport(PriceFile()), History())) return state.SkipWithError("the floor reads other bars");
  for (auto _ : state) benchmark::DoNotOptimize(PlainImport(PriceFile()).data());
}

// The import as the window runs it: the file read once, its checksum, its bars, and the
// pivots of the chart's rule (bars:2,2), taken by the chart's part of a document as one
// undo step. Its floor reads, hashes, parses and finds the same pivots in plain loops.
void ImportInTheWindow(benchmark::State& state) {
  SquareDocument document;
  ChartPart part(document);
  for (auto _ : state) part.ImportHistory(QString::fromStdString(PriceFile()), velmora::SlashedDates::Unknown);
  state.counters["pivots"] = static_cast<double>(part.Pivots().size());
}
void FloorImportInTheWindow(benchmark::State& state) {
  SquareDocument document;
  ChartPart part(document);
  part.ImportHistory(QString::fromStdString(PriceFile()), velmora::SlashedDates::Unknown);
  const std::string text = PlainRead(PriceFile());
  const std::vector<PlainBar> plain = PlainParse(text);
  if (!SameBars(plain, *part.History()) || PlainChecksum(text) != part.Texts().dataChecksum.toStdString() ||
      !SamePivots(PlainBarsPivots(plain, 2, 2), part.Pivots()))
    return state.SkipWithError("the floor reads other bars, checksum or pivots");
  for (auto _ : state) {
    const std::string read = PlainRead(PriceFile());
    benchmark::DoNotOptimize(PlainChecksum(read));
    benchmark::DoNotOptimize(PlainBarsPivots(PlainParse(read), 2, 2).data());
  }
}

// The rules as plain loops.

// zigzag:P% with P = percent / 100 exactly (percent in hundredths).
std::vector<velmora::Pivot> PlainZigZag(const std::vector<velmora::Bar>& bars, std::int64_t hundredths) {
  // Both tests multiply out the percentage and stay in integers, so a price exactly on the
  // threshold counts. With 25 hundredths, a low of 110000 is left behind at 110275 and a high of
  // 110000 at 109725. The 128-bit products cannot overflow.
  const auto up = [&](std::int64_t low, std::int64_t price) {
    return static_cast<__int128>(price) * 10000 >= static_cast<__int128>(low) * (10000 + hundredths);
  };
  const auto down = [&](std::int64_t high, std::int64_t price) {
    return static_cast<__int128>(price) * 10000 <= static_cast<__int128>(high) * (10000 - hundredths);
  };
  std::vector<velmora::Pivot> pivots;
  // Until a direction is known, highest and lowest follow the extremes of the bars so far;
  // afterwards only extreme matters, the best bar of the current leg.
  std::size_t highest = 0, lowest = 0, extreme = 0;
  int direction = 0;
  for (std::size_t i = 1; i < bars.size(); ++i) {
    if (direction == 0) {
      // Bar i is measured against earlier bars only, as the extremes are updated just when neither
      // test holds. The rise is tested first and wins if a bar meets both.
      if (up(bars[lowest].Low(), bars[i].High())) {
        pivots.push_back({lowest, false, true}), direction = 1, extreme = i;
      } else if (down(bars[highest].High(), bars[i].Low())) {
        pivots.push_back({highest, true, true}), direction = -1, extreme = i;
      } else {
        if (bars[i].High() > bars[highest].High()) highest = i;
        if (bars[i].Low() < bars[lowest].Low()) lowest = i;
      }
    } else if (direction > 0) {
      // The extreme is moved before the reversal is tested, so a bar that makes a new high and
      // also falls far enough from it becomes the pivot itself and starts the next leg.
      if (bars[i].High() > bars[extreme].High()) extreme = i;
      if (down(bars[extreme].High(), bars[i].Low())) pivots.push_back({extreme, true, true}), direction = -1, extreme = i;
    } else {
      if (bars[i].Low() < bars[extreme].Low()) extreme = i;
      if (up(bars[extreme].Low(), bars[i].High())) pivots.push_back({extreme, false, true}), direction = 1, extreme = i;
    }
  }
  // The leg still running ends in an unconfirmed pivot. If no move ever reached the threshold, or
  // there are no bars, the list stays empty.
  if (direction != 0) pivots.push_back({extreme, direction > 0, false});
  return pivots;
}

// swing:N with outside bars counted by their close, each swing's extreme taken from the
// bar that turned it.
std::vector<velmora::Pivot> PlainSwing(const std::vector<velmora::Bar>& bars, int n) {
  std::vector<velmora::Pivot> pivots;
  std::size_t reference = 0, highest = 0, lowest = 0;
  int direction = 0, upRun = 0, downRun = 0;
  for (std::size_t i = 1; i < bars.size(); ++i) {
    if (bars[i].High() > bars[highest].High()) highest = i;
    if (bars[i].Low() < bars[lowest].Low()) lowest = i;
    const bool higher = bars[i].High() > bars[reference].High(), lower = bars[i].Low() < bars[reference].Low();
    if (!higher && !lower) continue;
    reference = i;
    const int move = higher != lower ? (higher ? 1 : -1)
                     : bars[i].Close() > bars[i].Open() ? 1 : bars[i].Close() < bars[i].Open() ? -1 : 0;
    upRun = move > 0 ? upRun + 1 : 0;
    downRun = move < 0 ? downRun + 1 : 0;
    if (upRun >= n && direction != 1) {
      pivots.push_back({lowest, false, true});
      direction = 1, highest = i;
    } else if (downRun >= n && direction != -1) {
      pivots.push_back({highest, true, true});
      direction = -1, lowest = i;
    }
  }
  if (direction != 0) pivots.push_back({direction > 0 ? highest : lowest, direction > 0, false});
  return pivots;
}

// A million bars that alternate down and up inside a narrowing range, with a swing of two
// bars down and two up every thousand bars: a swing chart whose extremes, taken since the
// pivot before, walked back through the narrowing bars with a pass over them each.
const velmora::PriceHistory& NarrowingHistory() {
  static const velmora::PriceHistory history = [] {
    velmora::PriceHistory made;
    const auto add = [&](std::int64_t high, std::int64_t low) {
      velmora::Bar bar;
      bar.day = static_cast<std::int32_t>(made.bars.size());
      bar.price[velmora::Bar::kOpen] = bar.price[velmora::Bar::kClose] = low;
      bar.price[velmora::Bar::kHigh] = high, bar.price[velmora::Bar::kLow] = low;
      made.bars.push_back(bar);
    };
    const std::int64_t top = 10'000'000;
    for (std::int64_t j = 0; made.bars.size() < 1'000'000; ++j) {
      add(top - 3 * j - 5, 3 * j);  // a lower low
      add(top - 3 * j, 3 * j + 5);  // a higher high
      if (j % 500 != 0) continue;
      add(top - 3 * j - 1, 3 * j + 4), add(top - 3 * j - 2, 3 * j + 3);  // two down
      add(top - 3 * j - 1, 3 * j + 4), add(top - 3 * j, 3 * j + 5);      // two up
    }
    return made;
  }();
  return history;
}


void PivotsOf(benchmark::State& state, const char* rule) {
  // The rule text is read once outside the loop, so only the search is timed.
  const velmora::PivotRule read = velmora::ReadPivotRule(rule);
  std::size_t found = 0;
  for (auto _ : state) found = velmora::FindPivots(History(), read).size();
  state.counters["pivots"] = static_cast<double>(found);
}

void PivotsBars(benchmark::State& state) { PivotsOf(state, "bars:5,5"); }
void FloorPivotsBars(benchmark::State& state) {
  if (!SamePivots(PlainBarsPivots(History().bars, 5, 5), velmora::FindPivots(History(), velmora::ReadPivotRule("bars:5,5"))))
    return state.SkipWithError("the floor finds other pivots");
  for (auto _ : state) benchmark::DoNotOptimize(PlainBarsPivots(History().bars, 5, 5).data());
}
// A wide window: linear in the bars, where the floor's plain loop costs bars x window.
void PivotsBarsWide(benchmark::State& state) { PivotsOf(state, "bars:500,500"); }
void FloorPivotsBarsWide(benchmark::State& state) {
  if (!SamePivots(PlainBarsPivots(History().bars, 500, 500),
                  velmora::FindPivots(History(), velmora::ReadPivotRule("bars:500,500"))))
    return state.SkipWithError("the floor finds other pivots");
  for (auto _ : state) benchmark::DoNotOptimize(PlainBarsPivots(History().bars, 500, 500).data());
}
void PivotsZigZag(benchmark::State& state) { PivotsOf(state, "zigzag:0.25%"); }
void FloorPivotsZigZag(benchmark::State& state) {
  if (!SamePivots(PlainZigZag(History().bars, 25), velmora::FindPivots(History(), velmora::ReadPivotRule("zigzag:0.25%"))))
    return state.SkipWithError("the floor finds other pivots");
  for (auto _ : state) benchmark::DoNotOptimize(PlainZigZag(History().bars, 25).data());
}
void PivotsSwing(benchmark::State& state) { PivotsOf(state, "swing:3"); }
void PivotsSwingNarrowing(benchmark::State& state) {
  const velmora::PivotRule rule = velmora::ReadPivotRule("swing:2");
  for (auto _ : state) benchmark::DoNotOptimize(velmora::FindPivots(NarrowingHistory(), rule).data());
}
void FloorPivotsSwingNarrowing(benchmark::State& state) {
  if (!SamePivots(PlainSwing(NarrowingHistory().bars, 2), velmora::FindPivots(NarrowingHistory(), velmora::ReadPivotRule("swing:2"))))
    return state.SkipWithError("the floor finds other pivots");
  for (auto _ : state) benchmark::DoNotOptimize(PlainSwing(NarrowingHistory().bars, 2).data());
}
void FloorPivotsSwing(benchmark::State& state) {
  if (!SamePivots(PlainSwing(History().bars, 3), velmora::FindPivots(History(), velmora::ReadPivotRule("swing:3"))))
    return state.SkipWithError("the floor finds other pivots");
  for (auto _ : state) benchmark::DoNotOptimize(PlainSwing(History().bars, 3).data());
}

// Ten million minute bars in memory, a walk as the file's: where a zoom or a pan with
// every bar in view must still fit a frame.
constexpr std::int64_t kManyBars = 10'000'000;
const velmora::PriceHistory& TenMillionBars() {
  static const velmora::PriceHistory history = [] {
    velmora::PriceHistory made;
    made.decimals = 5;
    made.bars.resize(kManyBars);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> step(-12, 12), wick(0, 9);
    std::int64_t close = 110000;
    for (std::int64_t i = 0; i < kManyBars; ++i) {
      velmora::Bar& bar = made.bars[static_cast<std::size_t>(i)];
      bar.day = static_cast<std::int32_t>(18267 + i / 1440);
      bar.second = static_cast<std::int32_t>(i % 1440 * 60);
      const std::int64_t open = close;
      close = std::max<std::int64_t>(50000, open + step(random));
      bar.price[velmora::Bar::kOpen] = open, bar.price[velmora::Bar::kClose] = close;
      bar.price[velmora::Bar::kHigh] = std::max(open, close) + wick(random);
      bar.price[velmora::Bar::kLow] = std::min(open, close) - wick(random);
    }
    return made;
  }();
  return history;
}

// A repaint as the dock paints it, with the chart's part's pivots (bars:2,2, the default
// rule, with the most pivots) and extremes, `count` bars in view from `first`.
void RepaintOf(benchmark::State& state, const velmora::PriceHistory& history, double first, double count,
               bool chosenPivot = false) {
  ChartContent content;
  content.history = std::shared_ptr<const velmora::PriceHistory>(&history, [](const velmora::PriceHistory*) {});
  content.pivots = velmora::FindPivots(history, velmora::ReadPivotRule("bars:2,2"));
  content.extremes = std::make_shared<const ChartExtremes>(history, content.pivots);
  if (chosenPivot) {
    // The last pivot, as a user picks one: its levels and its time lines, most of them
    // ahead of the last bar.
    const velmora::Pivot& pivot = content.pivots.back();
    content.chosen = ChosenPivot{static_cast<std::int64_t>(pivot.bar), pivot.high};
    content.derived = PivotLines(history, *content.chosen, std::nullopt,
                                 velmora::TradingCalendar(velmora::TradingCalendarKind::EveryDay), velmora::ReadOrb("5"));
  }
  ChartView view;
  view.firstBar = first;
  view.barPixels = static_cast<double>(PlotOf(QRect(0, 0, kWidth, kHeight)).width()) / count;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintChart(painter, image.rect(), content, view);
  }
  state.counters["pivots"] = static_cast<double>(content.pivots.size());
}

// The floor draws the same bars, one lowest-to-highest line a pixel column, each column's
// bars read one by one, on the same image, without the axes and the pivots.
void FloorRepaintOf(benchmark::State& state, const velmora::PriceHistory& history, std::size_t first, std::size_t count) {
  const std::vector<velmora::Bar>& bars = history.bars;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const QRect plot = PlotOf(image.rect());
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    std::int64_t low = INT64_MAX, high = INT64_MIN;
    for (std::size_t i = first; i < first + count; ++i) low = std::min(low, bars[i].Low()), high = std::max(high, bars[i].High());
    const double scale = plot.height() / static_cast<double>(high - low);
    painter.setPen(Qt::black);
    std::size_t at = first;
    for (int x = 0; x < plot.width(); ++x) {
      const auto end = first + static_cast<std::size_t>(static_cast<double>(x + 1) * static_cast<double>(count) / plot.width());
      std::int64_t columnLow = INT64_MAX, columnHigh = INT64_MIN;
      for (; at < end && at < bars.size(); ++at)
        columnLow = std::min(columnLow, bars[at].Low()), columnHigh = std::max(columnHigh, bars[at].High());
      painter.drawLine(QPointF(x + 0.5, plot.bottom() - (columnHigh - low) * scale),
                       QPointF(x + 0.5, plot.bottom() - (columnLow - low) * scale));
    }
  }
}

// Every bar in view: the chart's repaint as the dock paints it.
void ChartRepaint(benchmark::State& state) { RepaintOf(state, History(), 0, kBars); }
void FloorChartRepaint(benchmark::State& state) { FloorRepaintOf(state, History(), 0, kBars); }
// The same with a chosen pivot's levels and time lines drawn over the bars.
void ChartRepaintChosenPivot(benchmark::State& state) { RepaintOf(state, History(), 0, kBars, true); }
// Ten million bars: zoomed out to every bar, and panned with half of them in view.
void ChartZoomTenMillion(benchmark::State& state) { RepaintOf(state, TenMillionBars(), 0, kManyBars); }
void FloorChartZoomTenMillion(benchmark::State& state) { FloorRepaintOf(state, TenMillionBars(), 0, kManyBars); }
void ChartPanTenMillion(benchmark::State& state) { RepaintOf(state, TenMillionBars(), kManyBars / 4, kManyBars / 2); }
void FloorChartPanTenMillion(benchmark::State& state) {
  FloorRepaintOf(state, TenMillionBars(), kManyBars / 4, kManyBars / 2);
}

// A copy of the million bars' file that the reload benchmarks append to, and the line of
// the bar `minutes` after its last, at its last close.
std::string GrowingCopy(const char* name) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::copy_file(PriceFile(), path, std::filesystem::copy_options::overwrite_existing);
  return path;
}
std::string BarAfterTheLast(int minutes) {
  const velmora::Bar& last = History().bars.back();
  const std::int64_t at = std::int64_t{last.day} * 1440 + last.second / 60 + minutes;
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{at / 1440}}};
  char line[96];
  std::snprintf(line, sizeof line, "%04d.%02u.%02u,%02d:%02d,1.10000,1.10020,1.09990,1.10010,12\n", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(at % 1440 / 60),
                static_cast<int>(at % 60));
  return line;
}
void AppendTo(const std::string& path, const std::string& line) { std::ofstream(path, std::ios::app) << line; }

// A minute's bar appended to the file of a million bars and read again as File > Reload
// price history and the file's watcher run it in the chart's part: the new bytes read, the
// history with its new bar, the pivots of the rule (bars:2,2) found again, as one undo
// step. The floor reads the same new bytes, parses them plainly, copies the bars with the
// new one, sums the new bytes on from the sum kept, and finds the same pivots in a plain
// loop. Both are checked against a whole read of their file.
void ReloadOneNewBar(benchmark::State& state) {
  const std::string path = GrowingCopy("velmora_bench_growing.csv");
  SquareDocument document;
  ChartPart part(document);
  part.ImportHistory(QString::fromStdString(path), velmora::SlashedDates::Unknown);
  int minutes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AppendTo(path, BarAfterTheLast(++minutes));
    state.ResumeTiming();
    part.ReloadHistory();
  }
  const velmora::PriceHistory whole = velmora::ReadPriceHistory(path);
  if (!SameBars(PlainParse(PlainRead(path)), *part.History()) ||
      !SamePivots(velmora::FindPivots(whole, velmora::ReadPivotRule("bars:2,2")), part.Pivots()))
    state.SkipWithError("the reload reads other bars or pivots than a whole read");
  std::filesystem::remove(path);
}
void FloorReloadOneNewBar(benchmark::State& state) {
  const std::string path = GrowingCopy("velmora_bench_growing_floor.csv");
  const std::string text = PlainRead(path);
  std::vector<PlainBar> bars = PlainParse(text);
  std::vector<velmora::Pivot> pivots;
  EVP_MD_CTX* sum = EVP_MD_CTX_new();
  EVP_DigestInit_ex(sum, EVP_sha256(), nullptr);
  EVP_DigestUpdate(sum, text.data(), text.size());
  auto size = static_cast<std::int64_t>(text.size());
  int minutes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AppendTo(path, BarAfterTheLast(++minutes));
    state.ResumeTiming();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    std::string added(static_cast<std::size_t>(end - size), '\0');
    std::fseek(file, size, SEEK_SET);
    if (std::fread(added.data(), 1, added.size(), file) != added.size()) std::abort();
    std::fclose(file);
    std::vector<PlainBar> grown;
    grown.reserve(bars.size() + 1);
    grown.insert(grown.end(), bars.begin(), bars.end());
    for (const PlainBar& bar : PlainParse(added)) grown.push_back(bar);
    bars = std::move(grown);
    EVP_DigestUpdate(sum, added.data(), added.size());
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    EVP_MD_CTX_copy_ex(copy, sum);
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_DigestFinal_ex(copy, digest, &length);
    EVP_MD_CTX_free(copy);
    benchmark::DoNotOptimize(digest);
    size = end;
    pivots = PlainBarsPivots(bars, 2, 2);
  }
  EVP_MD_CTX_free(sum);
  const velmora::PriceHistory whole = velmora::ReadPriceHistory(path);
  if (!SameBars(bars, whole) || !SamePivots(pivots, velmora::FindPivots(whole, velmora::ReadPivotRule("bars:2,2"))))
    state.SkipWithError("the floor reads other bars or pivots than a whole read");
  std::filesystem::remove(path);
}

void Timed(benchmark::internal::Benchmark* b) {
  // ReportBest adds the "best" aggregate, which FloorReport prefers to the median for its table.
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
}

}  // namespace

BENCHMARK(ImportPriceFile)->Apply(Timed)->Iterations(1);
BENCHMARK(FloorImportPriceFile)->Apply(Timed)->Iterations(1);
BENCHMARK(ImportInTheWindow)->Apply(Timed)->Iterations(1);
BENCHMARK(FloorImportInTheWindow)->Apply(Timed)->Iterations(1);
BENCHMARK(ReloadOneNewBar)->Apply(Timed)->Iterations(20);
BENCHMARK(FloorReloadOneNewBar)->Apply(Timed)->Iterations(20);
BENCHMARK(PivotsBars)->Apply(Timed);
BENCHMARK(FloorPivotsBars)->Apply(Timed);
BENCHMARK(PivotsBarsWide)->Apply(Timed);
BENCHMARK(FloorPivotsBarsWide)->Apply(Timed);
BENCHMARK(PivotsZigZag)->Apply(Timed);
BENCHMARK(FloorPivotsZigZag)->Apply(Timed);
BENCHMARK(PivotsSwing)->Apply(Timed);
BENCHMARK(FloorPivotsSwing)->Apply(Timed);
BENCHMARK(PivotsSwingNarrowing)->Apply(Timed);
BENCHMARK(FloorPivotsSwingNarrowing)->Apply(Timed);
BENCHMARK(ChartRepaint)->Apply(Timed);
BENCHMARK(FloorChartRepaint)->Apply(Timed);
BENCHMARK(ChartRepaintChosenPivot)->Apply(Timed);
BENCHMARK(ChartZoomTenMillion)->Apply(Timed);
BENCHMARK(FloorChartZoomTenMillion)->Apply(Timed);
BENCHMARK(ChartPanTenMillion)->Apply(Timed);
BENCHMARK(FloorChartPanTenMillion)->Apply(Timed);

int main(int argc, char** argv) {
  // Qt's painting of text needs a living application object, so this program has its own main
  // instead of the shared macro.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  FloorReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  // Removed only after the last benchmark, since each ImportPriceFile iteration reads the file
  // again.
  std::filesystem::remove(PriceFile());
  return 0;
}
