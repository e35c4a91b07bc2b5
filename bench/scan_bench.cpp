// velmora-cli scan over 5,000 files of ten years of daily bars (2,520 bars each), as the
// command runs it (read every file on the machine's cores, its pivots by bars:2,2, the
// levels and days of its last high and low within 2% and 30 days, the rows sorted and
// written), beside its floor: the same reads and sums in plain code on as many threads,
// giving the same bytes (checked before timing).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/market_scan.h"
#include "engine/pivots.h"
#include "floor_report.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::sys_days;

constexpr int kFiles = 5000, kBars = 2520;

// The folder of files, made once: random walks of cents from 2015, weekdays only.
const std::string& Folder() {
  static const std::string folder = [] {
    const fs::path path = fs::temp_directory_path() / "velmora_bench_scan";
    // Files are written in the order of f, so the last name stands for the whole set. The folder
    // stays after the run and is taken as it is next time: after a change to kBars or to the walk,
    // delete it by hand, or the old files are scanned.
    if (fs::exists(path / ("m" + std::to_string(kFiles - 1) + ".csv"))) return path.string();
    fs::create_directories(path);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(-150, 150), wick(0, 120), start(2000, 200000);
    char line[128];
    for (int f = 0; f < kFiles; ++f) {
      std::string text = "Date,Open,High,Low,Close\n";
      std::int64_t close = start(random);
      // A Monday, so the step of 3 days after each Friday keeps every bar on a weekday.
      sys_days day = sys_days{std::chrono::year{2015} / 1 / 5};
      for (int b = 0; b < kBars; ++b) {
        const std::int64_t open = close;
        // The close stays at 500 cents or more and a wick takes off at most 120, so prices stay
        // positive; the formatting below and Cents handle no minus sign.
        close = std::max<std::int64_t>(500, open + step(random));
        const std::int64_t high = std::max(open, close) + wick(random), low = std::max<std::int64_t>(1, std::min(open, close) - wick(random));
        const std::chrono::year_month_day date{day};
        std::snprintf(line, sizeof line, "%04d-%02u-%02u,%lld.%02lld,%lld.%02lld,%lld.%02lld,%lld.%02lld\n",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<long long>(open / 100), static_cast<long long>(open % 100),
                      static_cast<long long>(high / 100), static_cast<long long>(high % 100),
                      static_cast<long long>(low / 100), static_cast<long long>(low % 100),
                      static_cast<long long>(close / 100), static_cast<long long>(close % 100));
        text += line;
        day += days{std::chrono::weekday{day} == std::chrono::Friday ? 3 : 1};
      }
      std::ofstream(path / ("m" + std::to_string(f) + ".csv")) << text;
    }
    return path.string();
  }();
  return folder;
}

std::string Scanned() {
  velmora::ScanRequest request;
  request.rule = velmora::ReadPivotRule("bars:2,2");
  const velmora::ScanResult result = velmora::ScanMarkets(velmora::ScanFiles({Folder()}), request);
  // One line a row in the order of the result, the same form as PlainScan's, so that the two can
  // be compared as whole strings.
  std::string out;
  for (const velmora::ScanRow& row : result.rows) (out += row.text) += '\n';
  return out;
}

// The floor: each file's rows, plainly.

struct Row {
  std::string text;
  // True for a level's row, false for a day's row; the sort puts the levels first.
  bool price;
  // Signed percent from the last close for a level, days after the last bar for a day. The sort
  // splits on price first, so the two units are never compared.
  long double distance;
};

struct PlainBar {
  sys_days day;
  std::int64_t high, low, close;
};

// Needs exactly two decimals: "123.45," gives 12345 and leaves `at` after the comma. After a
// line's close the separator is the newline, so `at` lands on the next line's date.
std::int64_t Cents(const char*& at) {
  std::int64_t value = 0;
  for (; *at != '.'; ++at) value = value * 10 + (*at - '0');
  value = value * 100 + (at[1] - '0') * 10 + (at[2] - '0');
  at += 4;  // past the two decimals and the separator
  return value;
}

std::string DateText(sys_days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d.%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string PriceText(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100), static_cast<long long>(cents % 100));
  return text;
}

// A cell's angle as 45 x step / ring, the centre 0 / 1.
std::pair<__int128, __int128> CellAngle(std::int64_t n) {
  // The denominator is 1 here and at least 1 below, so the caller's modulo never divides by zero.
  if (n <= 1) return {0, 1};
  // The square root only estimates the ring; the loops settle it in integers so that (2 ring -
  // 1)^2 < n <= (2 ring + 1)^2. For n = 10 the estimate is 1, and 9 < 10 raises it to 2.
  std::int64_t ring = static_cast<std::int64_t>((std::sqrt(static_cast<double>(n)) - 1) / 2);
  while ((2 * ring + 1) * (2 * ring + 1) < n) ++ring;
  while (ring > 0 && (2 * ring - 1) * (2 * ring - 1) >= n) --ring;
  // For n = 10 this is 45 x (10 - 9 - 2) / 2, or -22.5 degrees. Angles run from above -45 up to
  // 315, so callers must wrap them.
  return {__int128{45} * (n - (2 * ring - 1) * (2 * ring - 1) - ring), ring};
}

// Appends the last high's rows, then the last low's, each as levels, counts and fixed days. This
// order decides ties in PlainScan's stable sort, so it is part of the output. The file needs at
// least one bar.
void PlainFile(const std::string& path, std::vector<Row>& rows) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::string text(fs::file_size(path), '\0');
  if (std::fread(text.data(), 1, text.size(), file) != text.size()) std::abort();
  std::fclose(file);
  std::vector<PlainBar> bars;
  for (const char* at = text.data() + text.find('\n') + 1; at < text.data() + text.size();) {
    const int year = std::atoi(at), month = std::atoi(at + 5), day = std::atoi(at + 8);
    at += 11;
    // The open is read only to step over it.
    Cents(at);
    // Braced initialisers run left to right, so the first Cents reads the high and the second the
    // low.
    PlainBar bar{sys_days{std::chrono::year{year} / month / day}, Cents(at), Cents(at), 0};
    bar.close = Cents(at);
    bars.push_back(bar);
  }
  // bars:2,2, the last high and the last low.
  long last[2] = {-1, -1};
  // Strict against earlier bars, loose against later ones: of highs 1, 2, 5, 5, 3 only the first 5
  // is a pivot. Fewer than five bars leave both entries at -1.
  for (std::size_t i = 2; i + 2 < bars.size(); ++i) {
    bool high = true, low = true;
    for (std::size_t j = i - 2; j < i; ++j) high &= bars[i].high > bars[j].high, low &= bars[i].low < bars[j].low;
    for (std::size_t j = i + 1; j <= i + 2; ++j) high &= bars[i].high >= bars[j].high, low &= bars[i].low <= bars[j].low;
    if (high) last[0] = static_cast<long>(i);
    if (low) last[1] = static_cast<long>(i);
  }
  const long double close = static_cast<long double>(bars.back().close);
  for (int side = 0; side < 2; ++side) {
    if (last[side] < 0) continue;
    const PlainBar& pivot = bars[static_cast<std::size_t>(last[side])];
    const std::int64_t cents = side == 0 ? pivot.high : pivot.low;
    const std::string tool = path + "\tlevels:" + DateText(pivot.day) + (side == 0 ? ",high" : ",low") + '\t';
    const long double price = static_cast<long double>(cents) / 100;
    // A full turn of 360 moves the root by 2. From 100.00, +45 gives 10.25 squared, 105.0625, kept
    // as 10506 cents; against a close of 104.00 that prints +1.02%.
    for (int a = -360; a <= 360; a += 45) {
      long double level = price;
      if (a != 0) {
        const long double root = std::sqrt(price) + static_cast<long double>(a) / 180;
        // Squaring a negative root would give a false positive level.
        if (root < 0) continue;
        level = root * root;
      }
      const auto grains = static_cast<std::int64_t>(std::llround(level * 100));
      // Taken from the rounded cents, so the limit and the printed percent agree with the printed
      // price.
      const long double percent = (static_cast<long double>(grains) - close) / close * 100;
      if (std::fabs(percent) > 2) continue;
      char distance[32];
      std::snprintf(distance, sizeof distance, "%+.2Lf%%", percent);
      rows.push_back({tool + (a > 0 ? "+" : "") + std::to_string(a) + "\u00B0\t" + PriceText(grains) + '\t' + distance, true, percent});
    }
    // Calendar days counted from the file's last bar, not from the pivot.
    const auto day = [&](sys_days when, const std::string& label) {
      const long after = (when - bars.back().day).count();
      if (after > 0 && after <= 30)
        rows.push_back({tool + label + '\t' + DateText(when) + '\t' + std::to_string(after) + (after == 1 ? " day" : " days"), false,
                        static_cast<long double>(after)});
    };
    // The squaring's counts within 5 degrees of 0, 90, 180 or 270 from the price's cell.
    const auto [priceNumerator, priceRing] = CellAngle((cents * 2 + 100) / 200);
    for (std::int64_t count = 1; count <= 365; ++count) {
      const auto [numerator, ring] = CellAngle(count);
      // Both angles go over one denominator, so the 5 degree limit is exact. With the price in
      // cell 10 (-45 / 2) and count 14 (135 / 2), scale is 4 and apart 360, which is 90 degrees.
      const __int128 scale = ring * priceRing, circle = 360 * scale;
      __int128 apart = (numerator * priceRing - priceNumerator * ring) % circle;
      // The remainder keeps the dividend's sign, so a negative one is brought into 0 to circle.
      if (apart < 0) apart += circle;
      int nearest = -1;
      __int128 best = 0;
      for (const int aspect : {0, 90, 180, 270}) {
        __int128 off = (apart - aspect * scale) % circle;
        if (off < 0) off += circle;
        // The shorter way round: 358 degrees is 2 from 0.
        const __int128 distance = std::min(off, circle - off);
        if (distance <= 5 * scale && (nearest < 0 || distance < best)) nearest = aspect, best = distance;
      }
      if (nearest >= 0) day(pivot.day + days{count}, std::to_string(count) + ": " + std::to_string(nearest) + "\u00B0");
    }
    for (const int count : {30, 45, 60, 90, 120, 144, 180, 270, 360}) day(pivot.day + days{count}, std::to_string(count) + " days");
  }
}

std::string PlainScan() {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) files.push_back(entry.path().string());
  // A directory is listed in no set order; sorting the paths fixes the order of equal rows.
  std::sort(files.begin(), files.end());
  // One slot a file, made before the threads start: each writes only its own slots, without a
  // lock, and the result doesn't depend on their timing.
  std::vector<std::vector<Row>> done(files.size());
  const auto threads = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
  {
    // The helpers join at the end of this block, before `done` is read.
    std::vector<std::jthread> helpers;
    for (std::size_t run = 0; run < threads; ++run)
      helpers.emplace_back([&, run] {
        // Neighbouring runs share their bound, so no file is missed or read twice: with 16
        // threads, 0 to 312, then 312 to 625.
        for (std::size_t k = files.size() * run / threads; k < files.size() * (run + 1) / threads; ++k) PlainFile(files[k], done[k]);
      });
  }
  std::vector<Row> rows;
  for (std::vector<Row>& file : done) rows.insert(rows.end(), file.begin(), file.end());
  // Nearest first by absolute distance; it must be stable, as many day rows tie.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.price != b.price) return a.price;
    return std::fabs(a.distance) < std::fabs(b.distance);
  });
  std::string out;
  for (const Row& row : rows) out += row.text + '\n';
  return out;
}

void ScanFiveThousandFiles(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) bytes = Scanned().size();
  state.counters["output bytes"] = static_cast<double>(bytes);
}
void FloorScanFiveThousandFiles(benchmark::State& state) {
  if (PlainScan() != Scanned()) return state.SkipWithError("the floor prints other rows");
  for (auto _ : state) benchmark::DoNotOptimize(PlainScan().data());
}

void Timed(benchmark::internal::Benchmark* b) {
  // Wall time, since the work runs on helper threads that the main thread's CPU time would leave
  // out.
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
}

}  // namespace

BENCHMARK(ScanFiveThousandFiles)->Apply(Timed)->Iterations(1);
BENCHMARK(FloorScanFiveThousandFiles)->Apply(Timed)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FloorReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
