#include "engine/price_file_growth.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "engine/error.h"

namespace velmora {

namespace {

bool IsSpace(char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; }

// Where the last line holding anything begins (its bar's, for a file that reads).
std::size_t LastLineStart(std::string_view bytes) {
  std::size_t end = bytes.size();
  while (end > 0 && IsSpace(bytes[end - 1])) --end;
  const std::size_t newline = end == 0 ? std::string_view::npos : bytes.rfind('\n', end - 1);
  return newline == std::string_view::npos ? 0 : newline + 1;
}

// The first line holding anything, with its line end, where it names the columns.
std::string HeaderOf(std::string_view bytes, const std::string& path) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = bytes.find('\n', start);
    const std::string_view line = bytes.substr(start, end == std::string_view::npos ? end : end + 1 - start);
    if (!std::all_of(line.begin(), line.end(), IsSpace)) {
      try {
        return IsHeaderLine(line, path) ? std::string(line) : std::string();
      } catch (const Error&) {
        return {};  // a file that does not read has no header to speak of
      }
    }
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

struct FileState {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, changedNanoseconds = 0;
};

FileState StateOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::int64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::optional<FileState> State() const {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return StateOf(status);
  }
  // The bytes from an offset to another, or none where they could not all be read.
  std::optional<std::string> Bytes(std::int64_t from, std::int64_t to) const {
    std::string bytes(static_cast<std::size_t>(to - from), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t read = ::pread(descriptor_, bytes.data() + done, bytes.size() - done, from + static_cast<std::int64_t>(done));
      if (read <= 0) return std::nullopt;
      done += static_cast<std::size_t>(read);
    }
    return bytes;
  }

 private:
  int descriptor_;
};

// The rows read after the history's last bar, in the history's grains and times of day;
// false where they are not its continuation.
bool Continue(const PriceHistory& history, PriceHistory& added) {
  if (added.bars.size() < 2 || added.ticks != history.ticks || added.decimals > history.decimals ||
      added.volumeDecimals > history.volumeDecimals)
    return false;
  const int priceBy = history.ticks ? 0 : history.decimals - added.decimals;
  const int volumeBy = history.volumeDecimals - added.volumeDecimals;
  // A file of daily bars may write one time of day on every row: the new rows keep it.
  const bool daily = history.bars.back().IsDaily();
  const std::int32_t timeOfDay = added.bars.front().second;
  for (Bar& bar : added.bars) {
    for (std::int64_t& price : bar.price)
      if (!ScaleUpDecimal(price, priceBy)) return false;
    if (bar.volume >= 0 && !ScaleUpDecimal(bar.volume, volumeBy)) return false;
    if (daily) {
      if (bar.second != timeOfDay) return false;
      bar.second = Bar::kDaily;
    }
  }
  // The first row read again is the history's last bar, as it was read.
  const Bar& first = added.bars.front();
  const Bar& last = history.bars.back();
  return first.day == last.day && first.second == last.second && std::equal(first.price, first.price + 4, last.price) &&
         first.volume == last.volume && std::equal(first.form, first.form + 5, last.form);
}

}  // namespace

PriceFileMark MarkOfPriceFile(const std::string& path, std::string_view bytes, Sha256 sumOfFirst, std::size_t summed) {
  PriceFileMark mark;
  mark.sum = std::move(sumOfFirst);
  mark.size = static_cast<std::int64_t>(bytes.size());
  mark.header = HeaderOf(bytes, path);
  mark.tail = std::string(bytes.substr(LastLineStart(bytes)));
  mark.sum.Add(bytes.substr(summed));
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    const FileState state = StateOf(status);
    mark.device = state.device, mark.inode = state.inode, mark.changedNanoseconds = state.changedNanoseconds;
  }
  return mark;
}

std::optional<PriceFileGrowth> ReadPriceFileGrowth(const std::string& path, const PriceHistory& history,
                                                   const PriceFileMark& mark, SlashedDates slashed) {
  const OpenFile file(path);
  const std::optional<FileState> state = file.State();
  if (!state || state->device != mark.device || state->inode != mark.inode || state->size < mark.size ||
      state->size > kLargestPriceFile || history.bars.empty())
    return std::nullopt;
  if (state->size == mark.size) {
    if (state->changedNanoseconds != mark.changedNanoseconds) return std::nullopt;
    PriceFileGrowth same;
    same.unchanged = true;
    same.mark = mark;
    return same;
  }
  const auto tailSize = static_cast<std::int64_t>(mark.tail.size());
  std::optional<std::string> bytes = file.Bytes(mark.size - tailSize, state->size);
  if (!bytes || !std::string_view(*bytes).starts_with(mark.tail)) return std::nullopt;
  // A last line read without its line end is whole only if the file goes on with one.
  const char next = (*bytes)[mark.tail.size()];
  if (!mark.tail.empty() && mark.tail.back() != '\n' && next != '\n' && next != '\r') return std::nullopt;
  std::size_t taken = bytes->size();
  if (bytes->back() != '\n' && IsBeingWritten(path)) taken = bytes->rfind('\n') + 1;
  if (taken <= mark.tail.size() || std::all_of(bytes->begin() + static_cast<std::ptrdiff_t>(mark.tail.size()),
                                               bytes->begin() + static_cast<std::ptrdiff_t>(taken), IsSpace)) {
    PriceFileGrowth same;
    same.unchanged = true;
    same.mark = mark;
    return same;
  }
  bytes->resize(taken);
  PriceHistory added;
  try {
    added = ParsePriceHistory(mark.header + *bytes, path, PriceReading{slashed, true});
  } catch (const Error&) {
    return std::nullopt;  // read whole, the file names its line
  }
  if (!Continue(history, added)) return std::nullopt;
  PriceFileGrowth grown;
  grown.newBars = added.bars.size() - 1;
  grown.history.ticks = history.ticks;
  grown.history.decimals = history.decimals;
  grown.history.volumeDecimals = history.volumeDecimals;
  grown.history.skippedRows = history.skippedRows + added.skippedRows;
  grown.history.decimalSeparator = history.decimalSeparator;
  grown.history.bars.reserve(history.bars.size() + grown.newBars);
  grown.history.bars.insert(grown.history.bars.end(), history.bars.begin(), history.bars.end());
  grown.history.bars.insert(grown.history.bars.end(), added.bars.begin() + 1, added.bars.end());
  const std::string_view newBytes = std::string_view(*bytes).substr(mark.tail.size());
  grown.mark = mark;
  grown.mark.sum.Add(newBytes);
  grown.mark.size += static_cast<std::int64_t>(newBytes.size());
  grown.mark.tail = std::string(std::string_view(*bytes).substr(LastLineStart(*bytes)));
  grown.mark.changedNanoseconds = state->changedNanoseconds;
  return grown;
}

}  // namespace velmora
