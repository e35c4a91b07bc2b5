#pragma once
// Reading a price history from the files traders export. The layout is recognised by the
// first line:
// - a header naming the columns, in any order and case, bracketed or not: Date, Time,
//   Open, High, Low, Close, Volume (Vol, <DTYYYYMMDD>, <TICKER>, <PER> ...); unknown
//   columns (Adj Close) are ignored. A Time column without a Date column holds the whole
//   time: Unix seconds (UTC) or ISO 8601 (2024-01-02T09:30:00-05:00, read as the clock
//   of the offset it names, which is the exchange's).
// - no header: date[,time],open,high,low,close[,volume], as the history-centre layout
//   2024.01.02,09:30,1.1,1.2,1.0,1.1,100.
// Fields are separated by tabs, semicolons or commas (the first of these the first line
// holds); where they are separated by semicolons, prices may use a decimal comma. Dates
// read as 2024-01-02, 2024.01.02, 20240102, 01/02/2024 (month or day first: see
// SlashedDates) or 02.01.2024; times as 09:30, 09:30:15 or 093015. Prices are decimals or
// ticks (99-03, 99-03+, 99-032). A file whose bars all have one time of day (000000 on
// every bar, or one session time) holds daily bars. The file may run oldest or newest
// first; the history runs oldest first.

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "engine/price_history.h"

namespace velmora {

// Which part of a slashed date is the month. Unknown reads it from the file, and when every
// slashed date could be read either way raises AmbiguousDates.
enum class SlashedDates { Unknown, MonthFirst, DayFirst };
// "mdy" or "dmy"; anything else raises an Error naming the text.
SlashedDates SlashedDatesNamed(std::string_view name);

struct AmbiguousDates : Error {
  using Error::Error;
};

// The bars of a file's text. A row that does not read, a high below its low, an open or a
// close outside the low to the high, or a bar at the time of the bar before it (or out of
// the file's time order) refuse the whole file with "NAME:LINE: reason", naming the first
// such line and counting the others. Rows whose prices are empty or "null" are skipped and
// counted.
PriceHistory ParsePriceHistory(std::string_view text, std::string_view fileName,
                               SlashedDates slashed = SlashedDates::Unknown);

// How a text is read beyond the order of its slashed dates: with each bar's time of day
// as written (a text whose bars share one time is not made daily: it may be the end of a
// file of minutes), and with the line each bar was read from.
struct PriceReading {
  SlashedDates slashed = SlashedDates::Unknown;
  bool timesAsWritten = false;
  std::vector<std::uint32_t>* lineOfBar = nullptr;  // filled when given, in the bars' order
};
PriceHistory ParsePriceHistory(std::string_view text, std::string_view fileName, const PriceReading& reading);

// Whether a file's first line names its columns rather than holding a bar.
bool IsHeaderLine(std::string_view firstLine, std::string_view fileName);

// A price file's bytes as its prices are read from them: a regular file of at most
// kLargestPriceFile bytes (anything else raises an Error naming it), read once. A last
// line without its line end belongs to them only when the file has been still for
// kStillSeconds (changed no later than that before the read); a file changed since is
// being written, and its bytes end at its last whole line.
inline constexpr std::int64_t kLargestPriceFile = std::int64_t{1} << 30;
inline constexpr int kStillSeconds = 2;
// Whether a file changed within the last kStillSeconds: it is being written.
bool IsBeingWritten(const std::string& path);
class PriceFileBytes {
 public:
  static PriceFileBytes Read(const std::string& path);
  std::string_view Text() const { return {data_.get(), size_}; }

 private:
  PriceFileBytes(std::unique_ptr<char[]> data, std::size_t size) : data_(std::move(data)), size_(size) {}
  std::unique_ptr<char[]> data_;
  std::size_t size_;
};

// The bars of a price file on disk: ParsePriceHistory of its bytes.
PriceHistory ReadPriceHistory(const std::string& path, SlashedDates slashed = SlashedDates::Unknown);

// A time of day as the files write it ("09:30", "09:30:15", "093015") as its second of the
// day; none for anything else.
std::optional<std::int32_t> ReadClockTime(std::string_view text);

}  // namespace velmora
