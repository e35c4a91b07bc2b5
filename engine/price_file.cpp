#include "engine/price_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/sha256.h"

namespace velmora {

namespace {

using std::chrono::sys_days;

enum class Role { Ignored, Date, Time, Open, High, Low, Close, Volume };

constexpr int kMostColumns = 64;
// The longest line read: a row of 64 columns of prices is a few hundred bytes.
constexpr std::size_t kLongestLine = 65536;

Error LineTooLong(std::string_view fileName, std::int64_t line) {
  return Error(std::string(fileName) + ":" + std::to_string(line) + ": a line of more than " + std::to_string(kLongestLine) +
               " bytes: no row of prices is so long");
}
constexpr int kMostVolumeDecimals = 8;

// Column numbers from 0, with -1 for a column the file lacks. LayoutOf either sets date and the
// four prices or throws, so rows index them without a test; time and volume may stay -1.
struct Layout {
  char separator = ',';
  bool header = false;
  int date = -1;             // the date, or the whole time when timeHoldsDate
  int time = -1;
  bool timeHoldsDate = false;
  // Held in the order of Bar::kOpen, kHigh, kLow and kClose, which have to be 0 to 3: a header
  // fills this by those names, other code by plain index.
  std::array<int, 4> price{-1, -1, -1, -1};
  int volume = -1;
  int fieldsNeeded = 0;
  bool decimalComma = false;  // prices may use ',' (fields separated by ';')
};

// A price as read: units of 10^-decimals (or grains of 1/128 for ticks).
struct ReadPrice {
  std::int64_t units = 0;
  PriceForm form = PriceForm::Decimals0;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A field as a message quotes it: cut where a junk line would flood the report.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string quoted = "'" + std::string(text.substr(0, kLongest));
  if (text.size() > kLongest) quoted += "...";
  // Control characters would break up a one-line message. The cast keeps bytes above 0x7F, as in
  // UTF-8, from counting as negative and being replaced.
  for (char& c : quoted)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return quoted + "'";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWholeNumber(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// Exactly `count` digits from `at`, as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The first `most` fields of a line (at most kMostColumns), trimmed, and how many there are
// of those.
int SplitFields(std::string_view line, char separator, std::array<std::string_view, kMostColumns>& fields,
                int most = kMostColumns) {
  // Fields are short: a plain loop finds their ends faster than a search called for each.
  int count = 0;
  const char* const end = line.data() + line.size();
  for (const char* start = line.data(); count < most;) {
    const char* stop = start;
    while (stop != end && *stop != separator) ++stop;
    fields[count++] = Trimmed(std::string_view(start, static_cast<std::size_t>(stop - start)));
    if (stop == end) break;
    start = stop + 1;
  }
  return count;
}

// The days of a month (1 to 12).
int MonthDays(int year, int month) {
  return static_cast<int>(static_cast<unsigned>((std::chrono::year{year} / month / std::chrono::last).day()));
}

std::optional<sys_days> DayOf(int year, int month, int day) {
  if (year < 1583 || year > 9999) return std::nullopt;  // prices run in the Gregorian calendar
  if (month < 1 || month > 12 || day < 1 || day > MonthDays(year, month)) return std::nullopt;
  return sys_days{std::chrono::year{year} / month / day};
}

// "09:30", "09:30:15" or "093015" as the second of the day.
std::optional<std::int32_t> SecondOfDay(std::string_view text) {
  // Seconds start at 0 for the forms that have none, while hours and minutes stay empty when no
  // form fits. "9:30" gives 9 x 3600 + 30 x 60 = 34200.
  std::optional<int> hours, minutes, seconds = 0;
  if (text.size() == 6) {
    hours = Digits(text, 0, 2), minutes = Digits(text, 2, 2), seconds = Digits(text, 4, 2);
  } else if ((text.size() == 5 || text.size() == 8) && text[2] == ':') {
    hours = Digits(text, 0, 2), minutes = Digits(text, 3, 2);
    if (text.size() == 8) seconds = text[5] == ':' ? Digits(text, 6, 2) : std::nullopt;
  } else if (text.size() == 4 && text[1] == ':') {
    hours = Digits(text, 0, 1), minutes = Digits(text, 2, 2);
  }
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

// The clock time after an ISO date ("T09:30:00-05:00", " 09:30Z"): the offset names the
// clock the time is read on and is not applied.
std::optional<std::int32_t> IsoClock(std::string_view rest) {
  if (rest.empty() || (rest[0] != 'T' && rest[0] != ' ')) return std::nullopt;
  rest.remove_prefix(1);
  // The clock ends at the first zone mark, or runs to the end when there is none.
  // "T09:30:00-05:00" leaves "09:30:00", which is second 34200 of the day as written.
  std::size_t end = rest.find_first_of("Z+-");
  std::string_view clock = rest.substr(0, end);
  if (const std::size_t fraction = clock.find('.'); fraction != std::string_view::npos) {
    for (char c : clock.substr(fraction + 1))
      if (!IsDigit(c)) return std::nullopt;
    clock = clock.substr(0, fraction);
  }
  if (end != std::string_view::npos) {
    const std::string_view offset = rest.substr(end);
    const bool named = offset == "Z" || ((offset.size() == 6 && offset[3] == ':' && Digits(offset, 1, 2) &&
                                          Digits(offset, 4, 2)) ||
                                         (offset.size() == 5 && Digits(offset, 1, 4)) ||
                                         (offset.size() == 3 && Digits(offset, 1, 2)));
    if (!named) return std::nullopt;
  }
  if (clock.size() == 6) return std::nullopt;  // HHMMSS is not an ISO clock after a dashed date
  return SecondOfDay(clock);
}

// Held in two 32-bit halves, as a bar holds them, so that a date read comes back in
// registers: a larger one is copied through memory, at a cost a row of a file feels.
struct DateAndClock {
  std::int32_t day;                   // days since 1970-01-01
  std::int32_t second = Bar::kDaily;  // of the day, or kDaily
};

// A slashed date's two leading parts: "01/02/2024" -> {1, 2, 2024}.
struct Slashed {
  int first = 0, second = 0, year = 0;
};
std::optional<Slashed> SlashedParts(std::string_view text) {
  const std::size_t a = text.find('/');
  const std::size_t b = a == std::string_view::npos ? a : text.find('/', a + 1);
  // Both slashes must be found before the lengths are worked out, since npos would wrap the
  // subtractions. One or two digits are taken for each leading part and four for the year, so
  // "1/2/2024" passes and "01/02/24" does not.
  if (b == std::string_view::npos || a < 1 || a > 2 || b - a - 1 < 1 || b - a - 1 > 2 || text.size() - b - 1 != 4)
    return std::nullopt;
  const auto first = Digits(text, 0, a), second = Digits(text, a + 1, b - a - 1), year = Digits(text, b + 1, 4);
  if (!first || !second || !year) return std::nullopt;
  return Slashed{*first, *second, *year};
}

std::optional<DateAndClock> ReadDate(std::string_view text, SlashedDates slashed) {
  std::optional<sys_days> day;
  std::optional<std::int32_t> second;
  if (text.size() >= 10 && (text[4] == '-' || text[4] == '.') && text[7] == text[4]) {
    const auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (y && m && d) day = DayOf(*y, *m, *d);
    if (text.size() > 10) {
      second = IsoClock(text.substr(10));
      if (!second) return std::nullopt;
    }
  } else if (const auto parts = SlashedParts(text)) {
    day = slashed == SlashedDates::DayFirst ? DayOf(parts->year, parts->second, parts->first)
                                            : DayOf(parts->year, parts->first, parts->second);
  } else if (text.size() == 8) {
    const auto y = Digits(text, 0, 4), m = Digits(text, 4, 2), d = Digits(text, 6, 2);
    if (y && m && d) day = DayOf(*y, *m, *d);
  } else if (text.size() == 10 && text[2] == '.' && text[5] == '.') {
    const auto d = Digits(text, 0, 2), m = Digits(text, 3, 2), y = Digits(text, 6, 4);
    if (y && m && d) day = DayOf(*y, *m, *d);
  }
  if (!day) return std::nullopt;
  return DateAndClock{static_cast<std::int32_t>(day->time_since_epoch().count()), second.value_or(Bar::kDaily)};
}

// Unix seconds (UTC) or an ISO date with its clock.
std::optional<DateAndClock> ReadWholeTime(std::string_view text, SlashedDates slashed) {
  if (!text.empty() && text.size() <= 12 && std::all_of(text.begin(), text.end(), IsDigit)) {
    std::int64_t seconds = 0;
    for (char c : text) seconds = seconds * 10 + (c - '0');
    // The range is checked on the days: past 32767 a year wraps round and would pass.
    constexpr std::int64_t kLastDay = 2932896;  // 9999-12-31
    const std::int64_t days = seconds / 86400;
    if (days > kLastDay) return std::nullopt;
    return DateAndClock{static_cast<std::int32_t>(days), static_cast<std::int32_t>(seconds % 86400)};
  }
  return ReadDate(text, slashed);
}

// Ticks ("99-03", "99-03+", "99-032"): points, a dash at `dash`, 32nds and a last character
// for 64ths or 128ths.
std::optional<ReadPrice> ReadTicks(std::string_view text, std::size_t dash) {
  ReadPrice price;
  const std::string_view ticks = text.substr(dash + 1);
  std::int64_t points = 0;
  for (char c : text.substr(0, dash)) {
    if (!IsDigit(c) || points > 99'999'999'999'999) return std::nullopt;
    points = points * 10 + (c - '0');
  }
  const auto thirtySeconds = Digits(ticks, 0, 2);
  if (!thirtySeconds || *thirtySeconds > 31 || ticks.size() > 3) return std::nullopt;
  int quarters = 0;  // 128ths beyond the 32nds
  price.form = PriceForm::ThirtySeconds;
  if (ticks.size() == 3) {
    const char last = ticks[2];
    if (last == '+') {
      quarters = 2, price.form = PriceForm::SixtyFourths;
    } else if (last == '0' || last == '2' || last == '6') {
      quarters = last == '0' ? 0 : last == '2' ? 1 : 3;
      price.form = PriceForm::OneTwentyEighths;
    } else {
      return std::nullopt;
    }
  }
  price.units = points * 128 + *thirtySeconds * 4 + quarters;
  return price;
}

// A decimal price ("-1.0850", with a decimal comma where allowed) or ticks ("99-03+"): a
// dash after the first character makes it ticks, wherever it stands.
std::optional<ReadPrice> ReadPriceText(std::string_view text, bool decimalComma, int mostDecimals, char& separatorSeen) {
  // Read as a decimal in one pass; where that stops, a dash after the first character makes
  // it ticks, whatever stood before the dash.
  const auto ticksFrom = [text](std::size_t at) -> std::optional<ReadPrice> {
    const std::size_t dash = text.find('-', std::max<std::size_t>(at, 1));
    if (dash == std::string_view::npos) return std::nullopt;
    return ReadTicks(text, dash);
  };
  // Most prices are digits with a point, of 18 digits at most: read those in one pass.
  if (const std::size_t size = text.size(); size > 0 && size <= 18) {
    std::int64_t units = 0;
    std::size_t at = 0;
    for (; at < size && IsDigit(text[at]); ++at) units = units * 10 + (text[at] - '0');
    const std::size_t point = at;
    if (at < size && text[at] == '.')
      for (++at; at < size && IsDigit(text[at]); ++at) units = units * 10 + (text[at] - '0');
    const auto decimals = static_cast<int>(point < size ? at - point - 1 : 0);
    if (at == size && size > (point < size ? 1u : 0u) && decimals <= mostDecimals) {
      if (point < size && separatorSeen == 0) separatorSeen = '.';
      return ReadPrice{units, DecimalForm(decimals)};
    }
  }
  ReadPrice price;
  const bool negative = !text.empty() && text[0] == '-';
  bool anyDigit = false, afterPoint = false;
  int digits = 0, decimals = 0;
  for (std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0; at < text.size(); ++at) {
    const char c = text[at];
    if (IsDigit(c)) {
      anyDigit = true;
      if ((digits > 0 || c != '0') && ++digits > 18) return ticksFrom(at);
      price.units = price.units * 10 + (c - '0');
      if (afterPoint && ++decimals > mostDecimals) return ticksFrom(at);
    } else if (!afterPoint && (c == '.' || (c == ',' && decimalComma))) {
      afterPoint = true;
      if (separatorSeen == 0) separatorSeen = c;
    } else {
      return ticksFrom(at);
    }
  }
  if (!anyDigit) return std::nullopt;
  if (negative) price.units = -price.units;
  price.form = DecimalForm(decimals);
  return price;
}

std::int64_t PowerOfTen(int exponent) {
  std::int64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// Two read prices of different decimals compared exactly, each at the finer decimals.
int CompareRescaled(const ReadPrice& a, const ReadPrice& b) {
  const int aDecimals = DecimalsOf(a.form), bDecimals = DecimalsOf(b.form);
  const int decimals = std::max(aDecimals, bDecimals);
  const __int128 left = static_cast<__int128>(a.units) * PowerOfTen(decimals - aDecimals);
  const __int128 right = static_cast<__int128>(b.units) * PowerOfTen(decimals - bDecimals);
  return left < right ? -1 : left > right ? 1 : 0;
}

// Two read prices compared exactly: negative, 0 or positive as a is below, at or above b.
// Most rows write their prices in one form: those are compared as they stand, in line.
inline int Compare(const ReadPrice& a, const ReadPrice& b) {
  if (a.form == b.form) return a.units < b.units ? -1 : a.units > b.units ? 1 : 0;
  return CompareRescaled(a, b);
}

Role RoleNamed(std::string_view field) {
  if (field.size() > 16) return Role::Ignored;  // longer than any name a column goes by
  std::string name;
  for (char c : field)
    if (c != '<' && c != '>') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "date" || name == "dtyyyymmdd" || name == "day") return Role::Date;
  if (name == "time" || name == "timestamp" || name == "datetime") return Role::Time;
  if (name == "open") return Role::Open;
  if (name == "high") return Role::High;
  if (name == "low") return Role::Low;
  if (name == "close") return Role::Close;
  if (name == "volume" || name == "vol") return Role::Volume;
  return Role::Ignored;
}

std::string AtLine(std::string_view fileName, std::int64_t line) {
  return std::string(fileName) + ":" + std::to_string(line) + ": ";
}

// Whether four fields from `first` read as an open, a high, a low and a close, the open
// and the close within the low to the high.
bool ReadsAsBar(const std::array<std::string_view, kMostColumns>& fields, int count, int first, bool decimalComma) {
  if (first + 4 > count) return false;
  std::array<ReadPrice, 4> price;
  char separatorSeen = 0;
  for (int i = 0; i < 4; ++i) {
    const std::optional<ReadPrice> read = ReadPriceText(fields[first + i], decimalComma, kMostPriceDecimals, separatorSeen);
    if (!read) return false;
    price[i] = *read;
  }
  const auto within = [&](const ReadPrice& p) { return Compare(p, price[Bar::kLow]) >= 0 && Compare(p, price[Bar::kHigh]) <= 0; };
  return Compare(price[Bar::kHigh], price[Bar::kLow]) >= 0 && within(price[Bar::kOpen]) && within(price[Bar::kClose]);
}

Layout LayoutOf(std::string_view firstLine, std::string_view fileName) {
  Layout layout;
  layout.separator = firstLine.find('\t') != std::string_view::npos   ? '\t'
                     : firstLine.find(';') != std::string_view::npos ? ';'
                                                                     : ',';
  layout.decimalComma = layout.separator == ';';
  std::array<std::string_view, kMostColumns> fields;
  const int count = SplitFields(firstLine, layout.separator, fields);
  layout.header = !fields[0].empty() && !IsDigit(fields[0][0]);
  if (layout.header) {
    // Columns are read among the first kMostColumns: past them a name is said to be there.
    const auto columns = std::count(firstLine.begin(), firstLine.end(), layout.separator) + 1;
    const std::string among =
        columns > kMostColumns ? " among its first " + std::to_string(kMostColumns) + " (of " + std::to_string(columns) + ")" : "";
    for (int i = 0; i < count; ++i) {
      int* column = nullptr;
      switch (RoleNamed(fields[i])) {
        case Role::Date: column = &layout.date; break;
        case Role::Time: column = &layout.time; break;
        case Role::Open: column = &layout.price[Bar::kOpen]; break;
        case Role::High: column = &layout.price[Bar::kHigh]; break;
        case Role::Low: column = &layout.price[Bar::kLow]; break;
        case Role::Close: column = &layout.price[Bar::kClose]; break;
        case Role::Volume: column = &layout.volume; break;
        case Role::Ignored: break;
      }
      if (column && *column < 0) *column = i;
    }
    if (layout.date < 0 && layout.time >= 0) std::swap(layout.date, layout.time), layout.timeHoldsDate = true;
    constexpr std::array<std::string_view, 4> kNames{"Open", "High", "Low", "Close"};
    if (layout.date < 0) throw Error(AtLine(fileName, 1) + "the header names no Date or Time column" + among);
    for (int i = 0; i < 4; ++i)
      if (layout.price[i] < 0)
        throw Error(AtLine(fileName, 1) + "the header names no " + std::string(kNames[i]) + " column" + among);
  } else {
    // date[,time],open,high,low,close[,volume]: six digits after the date are a time
    // (HHMMSS) unless only the whole line read as prices from there makes a bar, as a
    // whole-dollar open of 104500 does.
    const bool sixDigits = count > 1 && fields[1].size() == 6 && std::all_of(fields[1].begin(), fields[1].end(), IsDigit);
    const bool withTime = count > 1 && (fields[1].find(':') != std::string_view::npos ||
                                        (sixDigits && (ReadsAsBar(fields, count, 2, layout.decimalComma) ||
                                                       !ReadsAsBar(fields, count, 1, layout.decimalComma))));
    int next = 0;
    layout.date = next++;
    if (withTime) layout.time = next++;
    for (int i = 0; i < 4; ++i) layout.price[i] = next++;
    if (count > next) layout.volume = next;
    if (count < next)
      throw Error(AtLine(fileName, 1) + "no header, and not date[,time],open,high,low,close[,volume]");
  }
  layout.fieldsNeeded = 1 + std::max({layout.date, layout.time, layout.price[0], layout.price[1], layout.price[2],
                                      layout.price[3]});
  return layout;
}

bool IsNull(std::string_view field) {
  return field.empty() || ((field.size() == 4) && (field[0] | 0x20) == 'n' && (field[1] | 0x20) == 'u' &&
                           (field[2] | 0x20) == 'l' && (field[3] | 0x20) == 'l');
}

// The lines of a text, without their line ends.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    // After a last line without a newline at_ is one beyond the text, hence >= and not ==. After a
    // last line with one, at_ is at the end, so no extra empty line is given.
    if (at_ >= text_.size()) return false;
    const char* end = static_cast<const char*>(std::memchr(text_.data() + at_, '\n', text_.size() - at_));
    const std::size_t stop = end ? static_cast<std::size_t>(end - text_.data()) : text_.size();
    line = text_.substr(at_, stop - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = stop + 1;
    // Blank lines count too, so the numbers in messages match the file.
    ++number_;
    return true;
  }
  std::int64_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::int64_t number_ = 0;
};

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Which part of the file's slashed dates is the month, from a date whose other part is
// over 12; AmbiguousDates when none is.
SlashedDates SlashedOrderOf(std::string_view text, const Layout& layout, std::string_view fileName) {
  Lines lines(text);
  std::string_view line;
  if (layout.header) lines.Next(line);
  std::array<std::string_view, kMostColumns> fields;
  SlashedDates found = SlashedDates::Unknown;
  // The search goes to the end of the file even after an order is found, so that a later date that
  // contradicts it is caught. "01/02/2024" says nothing, "13/02/2024" settles on the day first,
  // and "02/13/2024" after it throws.
  while (lines.Next(line)) {
    if (IsBlank(line) || SplitFields(line, layout.separator, fields) <= layout.date) continue;
    const auto parts = SlashedParts(fields[layout.date]);
    if (!parts) continue;
    const SlashedDates here = parts->first > 12    ? SlashedDates::DayFirst
                              : parts->second > 12 ? SlashedDates::MonthFirst
                                                   : SlashedDates::Unknown;
    if (here == SlashedDates::Unknown || here == found) continue;
    if (found != SlashedDates::Unknown)
      throw Error(AtLine(fileName, lines.Number()) + Quoted(fields[layout.date]) +
                  " puts the day first where an earlier date put the month first, or the other way");
    found = here;
  }
  if (found == SlashedDates::Unknown)
    throw AmbiguousDates(std::string(fileName) + ": every date reads month first and day first alike");
  return found;
}

// Whether the first bar's date is slashed (01/02/2024), so that the file's order of
// month and day is to be found.
bool FirstDateIsSlashed(std::string_view text, const Layout& layout) {
  Lines lines(text);
  std::string_view line;
  int rows = 0;
  while (lines.Next(line)) {
    // rows moves only on lines that are not blank, so blank lines before the header do not use up
    // the one skip.
    if (IsBlank(line) || (layout.header && rows++ == 0)) continue;
    std::array<std::string_view, kMostColumns> fields;
    return SplitFields(line, layout.separator, fields) > layout.date && SlashedParts(fields[layout.date]);
  }
  return false;
}

// The first refused line, and how many more.
class Refusals {
 public:
  explicit Refusals(std::string_view fileName) : fileName_(fileName) {}
  // Lines come in order; a line refused for several prices counts once.
  void Add(std::int64_t line, const std::string& reason) {
    if (count_ > 0 && line == lastLine_) return;
    if (count_++ == 0) first_ = AtLine(fileName_, line) + reason;
    lastLine_ = line;
  }
  void ThrowIfAny() const {
    if (count_ == 0) return;
    throw Error(count_ == 1 ? first_ : first_ + " (and " + std::to_string(count_ - 1) + " more lines refused)");
  }

 private:
  std::string_view fileName_;
  std::string first_;
  std::int64_t count_ = 0, lastLine_ = 0;
};

class Reader {
 public:
  // Room for a bar a line, so that the bars are never moved as they come.
  Reader(std::string_view fileName, const Layout& layout, const PriceReading& reading, std::size_t lines)
      : fileName_(fileName),
        layout_(layout),
        slashed_(reading.slashed),
        timesAsWritten_(reading.timesAsWritten),
        refusals_(fileName),
        fieldsRead_(std::max(layout.fieldsNeeded, layout.volume + 1)) {
    bars_.reserve(lines);
    lineNumbers_.reserve(lines);
  }

  void Row(std::string_view line, std::int64_t lineNumber) {
    std::array<std::string_view, kMostColumns>& fields = fields_;
    const int count = SplitFields(line, layout_.separator, fields, fieldsRead_);
    if (count < layout_.fieldsNeeded) {
      return Refuse(lineNumber, std::to_string(count) + (count == 1 ? " field" : " fields") + " where " +
                                    std::to_string(layout_.fieldsNeeded) + " are needed");
    }
    if (std::any_of(layout_.price.begin(), layout_.price.end(), [&](int c) { return IsNull(fields[c]); })) {
      ++history_.skippedRows;
      return;
    }
    Bar bar;
    const std::string_view dateText = fields[layout_.date];
    // Intraday files with a column of times give a day's date on hundreds of rows in a row:
    // read once.
    const bool sameDate = layout_.time >= 0 && lastDate_ && dateText == lastDateText_;
    const auto date = sameDate                ? lastDate_
                      : layout_.timeHoldsDate ? ReadWholeTime(dateText, slashed_)
                                              : DateOf(dateText);
    if (layout_.time >= 0) lastDateText_ = dateText, lastDate_ = date;
    if (!date && layout_.timeHoldsDate && IsWholeNumber(dateText))
      return Refuse(lineNumber, Quoted(dateText) + " is not a date: as Unix seconds it lies past the year 9999 (Unix "
                                                  "milliseconds are not read: divide them by 1000)");
    if (!date) return Refuse(lineNumber, Quoted(dateText) + " is not a date");
    bar.day = date->day;
    bar.second = date->second;
    if (layout_.time >= 0) {
      const auto second = SecondOfDay(fields[layout_.time]);
      if (!second) return Refuse(lineNumber, Quoted(fields[layout_.time]) + " is not a time");
      bar.second = *second;
    }
    for (int i = 0; i < 4; ++i) {
      const std::string_view text = fields[layout_.price[i]];
      const auto price = ReadPriceText(text, layout_.decimalComma, kMostPriceDecimals, separatorSeen_);
      if (!price) return Refuse(lineNumber, Quoted(text) + " is not a price");
      const bool ticks = IsTickForm(price->form);
      if (!kindKnown_) kindKnown_ = true, history_.ticks = ticks;
      if (ticks != history_.ticks)
        return Refuse(lineNumber, Quoted(text) + (ticks ? " is in ticks in a file of decimals" : " is a decimal in a file of ticks"));
      bar.price[i] = price->units;
      bar.form[i] = price->form;
    }
    if (layout_.volume >= 0 && layout_.volume < count && !IsNull(fields[layout_.volume])) {
      char ignored = 0;
      const auto volume = ReadPriceText(fields[layout_.volume], layout_.decimalComma, kMostVolumeDecimals, ignored);
      if (!volume || volume->units < 0 || IsTickForm(volume->form))
        return Refuse(lineNumber, Quoted(fields[layout_.volume]) + " is not a volume");
      bar.volume = volume->units;
      bar.form[Bar::kVolume] = volume->form;
    }
    if (!CheckPrices(bar, fields, lineNumber) || !CheckOrder(bar, lineNumber)) return;
    grain_.Take(bar, bars_.empty());
    bars_.push_back(bar);
    lineNumbers_.push_back(static_cast<std::uint32_t>(lineNumber));
  }

  PriceHistory Finish(std::vector<std::uint32_t>* lineOfBar) {
    refusals_.ThrowIfAny();
    if (bars_.empty()) throw Error(std::string(fileName_) + " holds no bars");
    if (direction_ < 0) {
      std::reverse(bars_.begin(), bars_.end());
      std::reverse(lineNumbers_.begin(), lineNumbers_.end());
    }
    if (separatorSeen_ != 0) history_.decimalSeparator = separatorSeen_;
    ShareOneGrain();
    history_.bars = std::move(bars_);
    if (lineOfBar) *lineOfBar = std::move(lineNumbers_);
    // A file of many rows without prices leaves room unused: give it back.
    if (history_.bars.capacity() > history_.bars.size() + history_.bars.size() / 8) history_.bars.shrink_to_fit();
    return std::move(history_);
  }

 private:
  void Refuse(std::int64_t line, const std::string& reason) { refusals_.Add(line, reason); }

  // A daily file gives a month's dates row after row: a dashed or dotted date of the month
  // last read ("2024-01-" again) is its day's number from the month's first day.
  std::optional<DateAndClock> DateOf(std::string_view text) {
    constexpr std::size_t kDated = 10, kMonthPart = 8;  // "2024-01-02", "2024-01-"
    const bool dashed = text.size() == kDated && (text[4] == '-' || text[4] == '.') && text[7] == text[4];
    if (dashed && month_.days > 0 && std::memcmp(text.data(), month_.text.data(), kMonthPart) == 0 && IsDigit(text[8]) &&
        IsDigit(text[9])) {
      const int day = (text[8] - '0') * 10 + (text[9] - '0');
      if (day >= 1 && day <= month_.days) return DateAndClock{month_.first + day - 1};
    }
    std::optional<DateAndClock> date = ReadDate(text, slashed_);
    if (date && dashed) {
      const std::chrono::year_month_day read{sys_days{std::chrono::days{date->day}}};
      std::memcpy(month_.text.data(), text.data(), kMonthPart);
      month_.first = static_cast<std::int32_t>(sys_days{read.year() / read.month() / 1}.time_since_epoch().count());
      month_.days = MonthDays(static_cast<int>(read.year()), static_cast<int>(static_cast<unsigned>(read.month())));
    }
    return date;
  }

  // The bar's prices as read, each in its own decimals.
  bool CheckPrices(const Bar& bar, const std::array<std::string_view, kMostColumns>& fields, std::int64_t line) {
    std::array<ReadPrice, 4> price;
    for (int i = 0; i < 4; ++i) price[i] = {bar.price[i], bar.form[i]};
    const auto text = [&](int which) { return Quoted(fields[layout_.price[which]]); };
    if (Compare(price[Bar::kHigh], price[Bar::kLow]) < 0) {
      Refuse(line, "the high " + text(Bar::kHigh) + " is below the low " + text(Bar::kLow));
      return false;
    }
    for (int which : {Bar::kOpen, Bar::kClose}) {
      if (Compare(price[which], price[Bar::kLow]) < 0 || Compare(price[which], price[Bar::kHigh]) > 0) {
        Refuse(line, std::string(which == Bar::kOpen ? "the open " : "the close ") + text(which) +
                         " is outside the low " + text(Bar::kLow) + " to the high " + text(Bar::kHigh));
        return false;
      }
    }
    return true;
  }

  // Bars run one way in time, never two at one time.
  bool CheckOrder(const Bar& bar, std::int64_t line) {
    const std::int64_t key = std::int64_t{bar.day} * 86400 + std::max(bar.second, 0);
    if (bars_.empty()) {
      lastKey_ = key;
      return true;
    }
    if (key == lastKey_) {
      Refuse(line, "a second bar at " + BarWhenText(bar));
      return false;
    }
    const int direction = key > lastKey_ ? 1 : -1;
    if (direction_ == 0) direction_ = direction;
    if (direction != direction_) {
      Refuse(line, "the bar at " + BarWhenText(bar) + " is out of the file's time order");
      return false;
    }
    lastKey_ = key;
    return true;
  }

  // Every price in the file's finest grain (the bars hold each price in its own decimals
  // until now); a file whose bars share one time of day holds daily bars.
  // Every price in the file's finest grain, and a file whose bars share one time of day
  // made daily. The decimals and the times were followed as the rows came: a pass over
  // millions of bars costs milliseconds, and most files need none.
  void ShareOneGrain() {
    const int decimals = grain_.mostDecimals, volumeDecimals = grain_.mostVolumeDecimals;
    history_.decimals = decimals;
    history_.volumeDecimals = volumeDecimals;
    const bool rescale = grain_.fewestDecimals < decimals || grain_.fewestVolumeDecimals < volumeDecimals;
    const bool daily = grain_.oneTimeOfDay && !timesAsWritten_;
    if (!daily && !rescale) return;
    // In the file's order, so that the first line refused is the file's first.
    const std::size_t count = bars_.size();
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = direction_ < 0 ? count - 1 - k : k;
      Bar& bar = bars_[i];
      if (daily) bar.second = Bar::kDaily;
      if (!rescale) continue;
      for (int p = 0; p < 4; ++p) {
        if (!Rescale(bar.price[p], bar.form[p], decimals))
          refusals_.Add(lineNumbers_[i], "a price of more than 18 digits at the file's " + std::to_string(decimals) + " decimals");
      }
      if (bar.volume >= 0 && !Rescale(bar.volume, bar.form[Bar::kVolume], volumeDecimals))
        refusals_.Add(lineNumbers_[i], "a volume of more than 18 digits at the file's " + std::to_string(volumeDecimals) + " decimals");
    }
    refusals_.ThrowIfAny();
  }

  // The decimals and times of the bars so far.
  struct Grain {
    int mostDecimals = 0, fewestDecimals = INT32_MAX;
    int mostVolumeDecimals = 0, fewestVolumeDecimals = INT32_MAX;
    bool oneTimeOfDay = true;
    std::int32_t firstSecond = 0;
    void Take(const Bar& bar, bool first) {
      for (int p = 0; p < 4; ++p) {
        const int decimals = DecimalsOf(bar.form[p]);
        mostDecimals = std::max(mostDecimals, decimals), fewestDecimals = std::min(fewestDecimals, decimals);
      }
      if (bar.volume >= 0) {
        const int decimals = DecimalsOf(bar.form[Bar::kVolume]);
        mostVolumeDecimals = std::max(mostVolumeDecimals, decimals);
        fewestVolumeDecimals = std::min(fewestVolumeDecimals, decimals);
      }
      if (first) firstSecond = bar.second;
      oneTimeOfDay = oneTimeOfDay && bar.second == firstSecond;
    }
  };

  static bool Rescale(std::int64_t& units, PriceForm form, int decimals) {
    return IsTickForm(form) || ScaleUpDecimal(units, decimals - DecimalsOf(form));
  }

  struct Month {
    std::array<char, 8> text{};  // its dates' first part, "2024-01-"
    std::int32_t first = 0;      // its first day, in days since 1970-01-01
    int days = 0;  // none read yet
  };

  std::string_view fileName_;
  const Layout& layout_;
  SlashedDates slashed_;
  Month month_;
  bool timesAsWritten_;
  Refusals refusals_;
  Grain grain_;
  // A row's fields, split only as far as the last column read, in room kept for every
  // row: made anew, its 64 views would be cleared on every line.
  int fieldsRead_;
  std::array<std::string_view, kMostColumns> fields_;
  // The date field of the row before, and what it read as.
  std::string_view lastDateText_;
  std::optional<DateAndClock> lastDate_;
  PriceHistory history_;
  std::vector<Bar> bars_;
  // Each bar's line: a file of at most kLargestPriceFile bytes has fewer than 2^32 lines.
  std::vector<std::uint32_t> lineNumbers_;
  bool kindKnown_ = false;
  char separatorSeen_ = 0;
  int direction_ = 0;
  std::int64_t lastKey_ = 0;
};

}  // namespace

std::optional<std::int32_t> ReadClockTime(std::string_view text) { return SecondOfDay(text); }

namespace {

// Room for the bars of a text: the lines its first few hundred lines' length makes it, and
// a little more for lines that grow (rare files need more, and the bars then move once).
// Counting every line end would cost a pass over the whole text. A bar's line holds at
// least a date and four prices: no more bars than a sixteenth of the bytes can come.
std::size_t EstimatedRows(std::string_view text) {
  constexpr int kSampled = 256;
  Lines lines(text);
  std::string_view line;
  std::size_t sampled = 0;  // the bytes of the lines sampled, a line end each
  while (lines.Number() < kSampled && lines.Next(line)) sampled += line.size() + 1;
  const std::size_t most = text.size() / 16 + 1;
  if (lines.Number() < kSampled) return std::min<std::size_t>(static_cast<std::size_t>(lines.Number()) + 1, most);
  const double perLine = static_cast<double>(sampled) / kSampled;
  return std::min(most, static_cast<std::size_t>(static_cast<double>(text.size()) / perLine * 1.06) + 16);
}

}  // namespace

SlashedDates SlashedDatesNamed(std::string_view name) {
  if (name == "mdy") return SlashedDates::MonthFirst;
  if (name == "dmy") return SlashedDates::DayFirst;
  throw Error(Quoted(name) + " is not an order of slashed dates: mdy or dmy");
}

PriceHistory ParsePriceHistory(std::string_view text, std::string_view fileName, SlashedDates slashed) {
  return ParsePriceHistory(text, fileName, PriceReading{slashed});
}

bool IsHeaderLine(std::string_view firstLine, std::string_view fileName) {
  if (firstLine.starts_with("\xEF\xBB\xBF")) firstLine.remove_prefix(3);
  if (!firstLine.empty() && firstLine.back() == '\n') firstLine.remove_suffix(1);
  if (!firstLine.empty() && firstLine.back() == '\r') firstLine.remove_suffix(1);
  return LayoutOf(firstLine, fileName).header;
}

PriceHistory ParsePriceHistory(std::string_view text, std::string_view fileName, const PriceReading& reading) {
  SlashedDates slashed = reading.slashed;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Lines lines(text);
  std::string_view line;
  while (lines.Next(line) && IsBlank(line)) {
    if (line.size() > kLongestLine) throw LineTooLong(fileName, lines.Number());
  }
  if (line.size() > kLongestLine) throw LineTooLong(fileName, lines.Number());
  if (lines.Number() == 0 || IsBlank(line)) throw Error(std::string(fileName) + " holds no bars");
  const std::int64_t firstLineNumber = lines.Number();
  const Layout layout = LayoutOf(line, fileName);
  if (slashed == SlashedDates::Unknown && FirstDateIsSlashed(text, layout)) slashed = SlashedOrderOf(text, layout, fileName);
  PriceReading read = reading;
  read.slashed = slashed;
  Reader reader(fileName, layout, read, EstimatedRows(text));
  if (!layout.header) reader.Row(line, firstLineNumber);
  while (lines.Next(line)) {
    if (line.size() > kLongestLine) throw LineTooLong(fileName, lines.Number());
    if (IsBlank(line)) continue;
    reader.Row(line, lines.Number());
  }
  return reader.Finish(reading.lineOfBar);
}

// A last line without its line end in a file being written is the start of a row, not a row.
bool IsBeingWritten(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_time_type changed = fs::last_write_time(path, error);
  return !error && fs::file_time_type::clock::now() - changed < std::chrono::seconds(kStillSeconds);
}

PriceFileBytes PriceFileBytes::Read(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) throw Error(path + " cannot be read: " + error.message());
  if (!fs::is_regular_file(status)) throw Error(path + " is not a file of prices");
  const auto size = fs::file_size(path, error);
  if (error) throw Error(path + " cannot be read: " + error.message());
  if (static_cast<std::int64_t>(size) > kLargestPriceFile)
    throw Error(path + " is over " + std::to_string(kLargestPriceFile >> 20) + " MB: split it");
  // Read into memory left as it comes: zeroing it first would cost as much as reading.
  std::unique_ptr<char[]> text(new char[size]);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw Error(path + " cannot be read: " + std::strerror(errno));
  // A first line too long for a price file is refused before the rest is read.
  const std::size_t head = std::min<std::size_t>(size, kLongestLine + 1);
  std::size_t read = std::fread(text.get(), 1, head, file);
  if (read == kLongestLine + 1 && std::memchr(text.get(), '\n', read) == nullptr) {
    std::fclose(file);
    throw LineTooLong(path, 1);
  }
  if (read == head) read += std::fread(text.get() + head, 1, size - head, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw Error(path + " cannot be read: " + std::strerror(errno));
  const std::string_view whole(text.get(), read);
  if (!whole.empty() && whole.back() != '\n' && IsBeingWritten(path)) read = whole.rfind('\n') + 1;
  return PriceFileBytes(std::move(text), read);
}

PriceHistory ReadPriceHistory(const std::string& path, SlashedDates slashed) {
  const PriceFileBytes bytes = PriceFileBytes::Read(path);
  return ParsePriceHistory(bytes.Text(), path, slashed);
}

}  // namespace velmora
