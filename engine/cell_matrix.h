#pragma once
// The cell store: the texts of a ColCount x RowCount grid, addressed (column, row) from
// the top-left. Texts of up to 15 bytes live inline in one flat array of 16-byte slots,
// column after column (the order in which the relabellings visit the cells); longer
// texts, which the system itself never writes, go to a side table.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/column_ranges.h"

namespace velmora {

// The largest column and row count the store takes (about 1.6 GB of cells).
inline constexpr std::int32_t kLargestSquareSize = 10001;

class CellMatrix {
 public:
  CellMatrix() : CellMatrix(1, 1) {}
  CellMatrix(std::int32_t colCount, std::int32_t rowCount);

  std::int32_t ColCount() const { return colCount_; }
  std::int32_t RowCount() const { return rowCount_; }
  // A count below 1 becomes 1. The texts that stay inside the new bounds are kept. A
  // count above kLargestSquareSize, or one the memory cannot hold, raises Error and
  // changes nothing.
  void SetColCount(std::int32_t count);
  void SetRowCount(std::int32_t count);
  // Both counts at once, for a writer about to write every cell: when they change, the
  // texts are left unspecified until it does (empty, or any of the old ones). Nothing is
  // copied, so the store's footprint stays that of one grid; a large store keeps its
  // memory across a step of 2 either way, rather than taking fresh pages for the kernel to
  // clear. Errors as SetColCount's, with nothing changed.
  void Reshape(std::int32_t colCount, std::int32_t rowCount);

  // The text at (col, row); empty if never written or outside the counts. A negative
  // index raises "List index out of bounds (%d)", the row tested first. The view lasts
  // until the next write or resize.
  std::string_view CellText(std::int32_t col, std::int32_t row) const;
  // Writes a text. A write outside the counts is accepted and dropped: it is never shown.
  void SetCellText(std::int32_t col, std::int32_t row, std::string_view text);

  // The length of the longest text, 0 when every cell is empty: the slots' lengths read
  // on the processor's cores, no text looked at.
  std::size_t LongestTextLength() const;

  // Overwrites every cell with shortText(col, row, bytes), which writes at most 15 bytes
  // into bytes and returns their count. No cell is read first. The columns are shared out
  // among the processor's cores, each working on its own copy of shortText, so it must be
  // copyable and safe to call from several threads.
  template <typename ShortText>
  void OverwriteCells(ShortText shortText);

  // Whether the store is unchanged since MarkUnchanged: any write or change of the counts
  // ends that. Lets a writer skip rewriting what the store already holds.
  void MarkUnchanged() { unchanged_ = true; }
  bool UnchangedSinceMark() const { return unchanged_; }

  // Rewrites every cell, column by column from the left and each column from the top:
  // newText(old text, out) writes the cell's new text into the empty string out. A rewrite
  // whose texts always fit a slot takes newText(old text, bytes) instead, which writes at
  // most 15 bytes straight into the cell and returns their count; bytes may hold the old
  // text itself, so newText reads it whole first. An error ends the walk at that cell; the
  // cells before it keep their new texts.
  // When neverFails(text) holds for every cell's text, no cell can end the walk and its
  // order cannot be seen: the columns are then shared out among the processor's cores (each
  // with its own copy of newText), so both callables must be safe to call from several
  // threads. A caller that knows it holds
  // for every cell says so with allNeverFail, which skips checking the cells first.
  template <typename NewText, typename NeverFails>
  void RewriteCells(NewText newText, NeverFails neverFails, bool allNeverFail = false);

 private:
  struct Slot {
    static constexpr std::uint8_t kLong = 0xFF;  // the text lives in longTexts_
    char bytes[15];
    std::uint8_t length;
  };
  static_assert(sizeof(Slot) == 16);
  struct FreeSlots {
    void operator()(Slot* memory) const { std::free(memory); }
  };
  using SlotArray = std::unique_ptr<Slot[], FreeSlots>;

  static void CheckIndices(std::int32_t col, std::int32_t row);
  static void CheckCounts(std::int32_t colCount, std::int32_t rowCount);
  static std::size_t SlotBytes(std::int32_t colCount, std::int32_t rowCount);
  // Memory for the slots of colCount x rowCount cells, all empty; its size in capacity.
  static SlotArray Allocate(std::int32_t colCount, std::int32_t rowCount, std::size_t& capacity);
  void Resize(std::int32_t colCount, std::int32_t rowCount);
  std::string_view TextAt(std::size_t index) const {
    const Slot& slot = slots_[index];
    if (slot.length == Slot::kLong) return longTexts_.at(index);
    return {slot.bytes, slot.length};
  }
  void WriteText(std::size_t index, std::string_view text);
  std::size_t IndexOf(std::int32_t col, std::int32_t row) const {
    return static_cast<std::size_t>(col) * static_cast<std::size_t>(rowCount_) +
           static_cast<std::size_t>(row);
  }

  std::int32_t colCount_;
  std::int32_t rowCount_;
  SlotArray slots_;
  std::size_t capacity_ = 0;  // the bytes slots_ holds, which may be more than the cells need
  std::unordered_map<std::size_t, std::string> longTexts_;
  bool unchanged_ = false;
};

template <typename NewText, typename NeverFails>
void CellMatrix::RewriteCells(NewText newText, NeverFails neverFails, bool allNeverFail) {
  unchanged_ = false;
  const std::size_t cellCount = IndexOf(colCount_, 0);
  const auto checkAll = [&] {
    std::atomic<bool> all = true;
    ForEachColumnRange(colCount_, rowCount_, [&](std::int32_t first, std::int32_t last) {
      for (std::size_t index = IndexOf(first, 0); index < IndexOf(last, 0) && all.load(std::memory_order_relaxed); ++index) {
        if (!neverFails(TextAt(index))) all = false;
      }
    });
    return all.load();
  };
  constexpr bool kIntoSlots = std::is_invocable_v<NewText&, std::string_view, char*>;
  // The new text of one cell by the given copy of newText: a long one goes to
  // keepLong(index, text) rather than the slot.
  const auto rewrite = [&](NewText& makeText, std::size_t index, std::string& text, auto keepLong) {
    Slot& slot = slots_[index];
    if constexpr (kIntoSlots) {
      const std::uint8_t oldLength = slot.length;
      slot.length = static_cast<std::uint8_t>(makeText(TextAt(index), slot.bytes));
      if (oldLength == Slot::kLong) longTexts_.erase(index);  // read above, so dropped only now
    } else {
      text.clear();
      makeText(TextAt(index), text);
      if (text.size() <= sizeof(Slot::bytes)) {
        WriteText(index, text);
      } else {
        keepLong(index, text);
      }
    }
  };
  // The shared-out walk writes each slot alone, which holds only while no cell keeps its
  // text in the side table (a short text written there would have to leave it).
  if (cellCount < static_cast<std::size_t>(kCellsWorthAThread) || !longTexts_.empty() ||
      !(allNeverFail || checkAll())) {
    std::string text;
    const auto keepLong = [this](std::size_t index, const std::string& longText) { WriteText(index, longText); };
    for (std::size_t index = 0; index < cellCount; ++index) rewrite(newText, index, text, keepLong);
    return;
  }
  // Each run keeps the long texts it makes until all runs are done: the side table takes
  // them one thread at a time.
  std::mutex longTextsMutex;
  ForEachColumnRange(colCount_, rowCount_, [&](std::int32_t first, std::int32_t last) {
    NewText makeText = newText;  // the thread's own: see OverwriteCells
    std::string text;
    std::vector<std::pair<std::size_t, std::string>> longTexts;
    const auto keepLong = [&](std::size_t index, const std::string& longText) {
      longTexts.emplace_back(index, longText);
      slots_[index].length = Slot::kLong;
    };
    for (std::size_t index = IndexOf(first, 0); index < IndexOf(last, 0); ++index) rewrite(makeText, index, text, keepLong);
    const std::lock_guard lock(longTextsMutex);
    for (auto& [index, longText] : longTexts) longTexts_[index] = std::move(longText);
  });
}

template <typename ShortText>
void CellMatrix::OverwriteCells(ShortText shortText) {
  unchanged_ = false;
  longTexts_.clear();
  ForEachColumnRange(colCount_, rowCount_, [&](std::int32_t first, std::int32_t last) {
    // Each thread's own copies, whose addresses never escape: the text bytes written
    // through char pointers cannot alias them, so they stay in registers.
    ShortText text = shortText;
    const std::int32_t rows = rowCount_;
    for (std::int32_t col = first; col < last; ++col) {
      Slot* slot = &slots_[IndexOf(col, 0)];
      for (std::int32_t row = 0; row < rows; ++row, ++slot) {
        slot->length = static_cast<std::uint8_t>(text(col, row, slot->bytes));
      }
    }
  });
}

}  // namespace velmora
