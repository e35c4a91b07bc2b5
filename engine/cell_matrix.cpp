#include "engine/cell_matrix.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/error.h"
#include "engine/numeric_text.h"

namespace velmora {

namespace {

// A store this large has its own mapping, and room kept for a spin step.
constexpr std::size_t kLargeStore = std::size_t{64} << 20;

}  // namespace

CellMatrix::CellMatrix(std::int32_t colCount, std::int32_t rowCount)
    : colCount_(1), rowCount_(1), slots_(Allocate(1, 1, capacity_)) {
  Resize(colCount, rowCount);
}

void CellMatrix::SetColCount(std::int32_t count) { Resize(count, rowCount_); }

void CellMatrix::SetRowCount(std::int32_t count) { Resize(colCount_, count); }

std::size_t CellMatrix::SlotBytes(std::int32_t colCount, std::int32_t rowCount) {
  return static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount) * sizeof(Slot);
}

CellMatrix::SlotArray CellMatrix::Allocate(std::int32_t colCount, std::int32_t rowCount, std::size_t& capacity) {
  // A large store has room for a size 2 larger too, which a spin step up then reuses.
  capacity = SlotBytes(colCount, rowCount);
  if (capacity >= kLargeStore) capacity = SlotBytes(colCount + 2, rowCount + 2);
  // calloc hands out fresh pages already zeroed, so a large store is not touched twice.
  // They stay the kernel's 4 KB pages: huge pages asked for with madvise made a new store's
  // first writes five times as costly on a virtual machine whose host takes back freed
  // 2 MB blocks (2.6 s of kernel time against 0.5 s at 10001, on every new size).
  SlotArray memory(static_cast<Slot*>(std::calloc(capacity / sizeof(Slot), sizeof(Slot))));
  if (!memory) throw Error("Out of memory");
  return memory;
}

void CellMatrix::CheckCounts(std::int32_t colCount, std::int32_t rowCount) {
  for (std::int32_t count : {colCount, rowCount}) {
    if (count > kLargestSquareSize) {
      throw Error("Square size " + IntegerToText(count) + " is too large: the largest is " +
                  IntegerToText(kLargestSquareSize));
    }
  }
}

void CellMatrix::Reshape(std::int32_t colCount, std::int32_t rowCount) {
  colCount = std::max(colCount, 1);
  rowCount = std::max(rowCount, 1);
  if (colCount == colCount_ && rowCount == rowCount_) return;
  CheckCounts(colCount, rowCount);
  // A large store keeps its memory for a size near its own (a spin step): those pages are
  // in use already, where fresh ones would each be faulted in and cleared by the kernel.
  // Every slot then holds a short text (none lives in the side table), so whatever a reader
  // meets before the writer is done is a text of the store.
  const std::size_t bytes = SlotBytes(colCount, rowCount);
  if (!(bytes >= kLargeStore && bytes <= capacity_ && bytes > capacity_ / 2 && longTexts_.empty())) {
    std::size_t capacity = 0;
    slots_ = Allocate(colCount, rowCount, capacity);
    capacity_ = capacity;
    longTexts_.clear();
  }
  unchanged_ = false;
  colCount_ = colCount;
  rowCount_ = rowCount;
}

void CellMatrix::Resize(std::int32_t colCount, std::int32_t rowCount) {
  colCount = std::max(colCount, 1);
  rowCount = std::max(rowCount, 1);
  if (colCount == colCount_ && rowCount == rowCount_) return;
  CheckCounts(colCount, rowCount);
  unchanged_ = false;

  std::size_t capacity = 0;
  SlotArray fresh = Allocate(colCount, rowCount, capacity);
  std::unordered_map<std::size_t, std::string> longTexts;
  const std::int32_t keptCols = std::min(colCount, colCount_);
  const auto keptRows = static_cast<std::size_t>(std::min(rowCount, rowCount_));
  const auto newIndex = [rowCount](std::int32_t col, std::int32_t row) {
    return static_cast<std::size_t>(col) * static_cast<std::size_t>(rowCount) +
           static_cast<std::size_t>(row);
  };
  for (std::int32_t col = 0; col < keptCols; ++col) {
    std::memcpy(&fresh[newIndex(col, 0)], &slots_[IndexOf(col, 0)], keptRows * sizeof(Slot));
  }
  for (auto& [index, text] : longTexts_) {
    const auto col = static_cast<std::int32_t>(index / static_cast<std::size_t>(rowCount_));
    const auto row = static_cast<std::int32_t>(index % static_cast<std::size_t>(rowCount_));
    if (col < colCount && row < rowCount) longTexts.emplace(newIndex(col, row), std::move(text));
  }
  slots_ = std::move(fresh);
  capacity_ = capacity;
  longTexts_ = std::move(longTexts);
  colCount_ = colCount;
  rowCount_ = rowCount;
}

void CellMatrix::CheckIndices(std::int32_t col, std::int32_t row) {
  if (row < 0) throw Error(IndexOutOfBoundsMessage(row));
  if (col < 0) throw Error(IndexOutOfBoundsMessage(col));
}

std::string_view CellMatrix::CellText(std::int32_t col, std::int32_t row) const {
  CheckIndices(col, row);
  if (col >= colCount_ || row >= rowCount_) return {};
  return TextAt(IndexOf(col, row));
}

void CellMatrix::SetCellText(std::int32_t col, std::int32_t row, std::string_view text) {
  CheckIndices(col, row);
  if (col >= colCount_ || row >= rowCount_) return;
  unchanged_ = false;
  WriteText(IndexOf(col, row), text);
}

void CellMatrix::WriteText(std::size_t index, std::string_view text) {
  Slot& slot = slots_[index];
  if (slot.length == Slot::kLong) longTexts_.erase(index);
  if (text.size() <= sizeof(slot.bytes)) {
    std::memcpy(slot.bytes, text.data(), text.size());
    slot.length = static_cast<std::uint8_t>(text.size());
  } else {
    longTexts_[index] = std::string(text);
    slot.length = Slot::kLong;
  }
}

std::size_t CellMatrix::LongestTextLength() const {
  std::atomic<std::size_t> longest = 0;
  ForEachColumnRange(colCount_, rowCount_, [&](std::int32_t first, std::int32_t last) {
    std::size_t ofRange = 0;
    for (std::size_t index = IndexOf(first, 0); index < IndexOf(last, 0); ++index) {
      const std::uint8_t length = slots_[index].length;
      ofRange = std::max<std::size_t>(ofRange, length == Slot::kLong ? longTexts_.at(index).size() : length);
    }
    for (std::size_t seen = longest.load(); ofRange > seen && !longest.compare_exchange_weak(seen, ofRange);) {
    }
  });
  return longest.load();
}

}  // namespace velmora
