#pragma once
// A price file that grows: traders append each day's bar to the file they keep. What a
// read of the file keeps (PriceFileMark) lets a later read take only the bytes added since:
// the same file (its device and inode), no shorter, with the line of its last bar still
// there as it was, and rows after it that continue the bars read. The checksum of the
// bytes read goes on from where it stood, so that it is always the SHA-256 of the file's
// part whose bars were taken. Bytes of the part before its last line are not read again:
// a file rewritten in its middle at a greater size is taken for grown until it is read
// whole (as when a workspace opens it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/price_file.h"
#include "engine/sha256.h"

namespace velmora {

struct PriceFileMark {
  std::int64_t size = 0;      // the bytes read
  std::string header;         // the file's first line with its line end, where it names the columns
  std::string tail;           // the bytes read from the start of the last bar's line
  Sha256 sum;                 // of the bytes read
  std::uint64_t device = 0, inode = 0;
  std::int64_t changedNanoseconds = 0;  // when the file was last changed, as read
};

// The mark of a file's bytes just read (their history's last bar on their last line that
// holds one), given the sum of as many of their first bytes as were summed already.
PriceFileMark MarkOfPriceFile(const std::string& path, std::string_view bytes, Sha256 sumOfFirst = {},
                              std::size_t summed = 0);

// The bars added to a file since its mark: none (unchanged) when it is as it was, the
// history with the new bars after it, or no growth (nullopt) where the file must be read
// whole to know what it is now (another file at the path, shorter, its last line changed,
// rows that do not continue the bars, finer decimals than the history's, or changed at the
// same size). A last line still being written waits for its line end.
struct PriceFileGrowth {
  bool unchanged = false;
  PriceHistory history;   // the bars read before and those added, when not unchanged
  std::size_t newBars = 0;
  PriceFileMark mark;     // of the bytes read now
};
std::optional<PriceFileGrowth> ReadPriceFileGrowth(const std::string& path, const PriceHistory& history,
                                                   const PriceFileMark& mark, SlashedDates slashed);

}  // namespace velmora
