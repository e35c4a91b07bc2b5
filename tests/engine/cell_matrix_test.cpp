/*
 * Checks the store behind the grid: its counts, reads and writes at and beyond the edges,
 * resizing, bulk rewriting and failures. Short texts sit in fixed slots of 16 bytes and longer
 * ones in a side table, so several tests mix both and then resize or rewrite. Bulk operations
 * share the columns of a large matrix among threads, so the same checks run on small and large
 * sizes. The later tests make a callback or the allocation fail and expect the failure to reach
 * the caller as an exception.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <new>
#include <functional>
#include <string>

#include "engine/cell_matrix.h"
#include "engine/spiral.h"
#include "error_matchers.h"

namespace velmora {
namespace {

TEST(CellMatrix, CountsBelowOneBecomeOne) {
  CellMatrix cells(3, 3);
  // The last value is the smallest 32-bit integer, written as a subtraction because 2147483648
  // does not fit an int literal.
  for (std::int32_t count : {0, -5, -2147483647 - 1}) {
    cells.SetColCount(count);
    cells.SetRowCount(count);
    EXPECT_EQ(cells.ColCount(), 1);
    EXPECT_EQ(cells.RowCount(), 1);
  }
}

TEST(CellMatrix, CellsReadEmptyUntilWritten) {
  const CellMatrix cells(4, 3);
  EXPECT_EQ(cells.CellText(3, 2), "");
  // Reading past the counts gives an empty text, whereas a negative index fails.
  EXPECT_EQ(cells.CellText(100, 100), "");
}

TEST(CellMatrix, KeepsTheTextsInsideTheNewCounts) {
  CellMatrix cells(3, 3);
  cells.SetCellText(0, 0, "a");
  cells.SetCellText(2, 1, "b");
  cells.SetCellText(1, 2, "c");
  cells.SetColCount(5);
  cells.SetRowCount(4);
  EXPECT_EQ(cells.CellText(0, 0), "a");
  EXPECT_EQ(cells.CellText(2, 1), "b");
  EXPECT_EQ(cells.CellText(1, 2), "c");
  EXPECT_EQ(cells.CellText(4, 3), "");
  // Shrinking drops the text in row 2, while the one in row 1 must stay in its column.
  cells.SetRowCount(2);
  EXPECT_EQ(cells.CellText(2, 1), "b");
  EXPECT_EQ(cells.CellText(1, 2), "");
  cells.SetColCount(2);
  EXPECT_EQ(cells.CellText(0, 0), "a");
}

TEST(CellMatrix, NegativeIndicesFailWithTheRowTestedFirst) {
  CellMatrix cells(3, 3);
  EXPECT_ERROR(cells.SetCellText(-1, 0, "x"), "List index out of bounds (-1)");
  EXPECT_ERROR(cells.SetCellText(0, -2, "x"), "List index out of bounds (-2)");
  EXPECT_ERROR(cells.SetCellText(-7, -3, "x"), "List index out of bounds (-3)");
  EXPECT_ERROR(cells.CellText(-7, -3), "List index out of bounds (-3)");
  EXPECT_ERROR(cells.CellText(-7, 0), "List index out of bounds (-7)");
}

TEST(CellMatrix, WritesBeyondTheCountsAreNeverShown) {
  CellMatrix cells(2, 2);
  cells.SetCellText(2, 0, "beyond");
  cells.SetCellText(0, 2, "beyond");
  // The counts grow to cover both places, which shows that the texts were dropped when written and
  // not kept out of sight.
  cells.SetColCount(3);
  cells.SetRowCount(3);
  EXPECT_EQ(cells.CellText(2, 0), "");
  EXPECT_EQ(cells.CellText(0, 2), "");
}

// Fifteen characters is the longest text that fits a slot, so these two texts lie on either side
// of that limit. A resize must keep each long text with its cell, and a short text written over a
// long one must replace it fully.
TEST(CellMatrix, LongTextsAreKeptWhole) {
  CellMatrix cells(3, 3);
  const std::string longText(300, 'q');
  cells.SetCellText(1, 1, longText);
  cells.SetCellText(2, 2, "exactly15chars!");
  EXPECT_EQ(cells.CellText(1, 1), longText);
  EXPECT_EQ(cells.CellText(2, 2), "exactly15chars!");
  cells.SetColCount(4);
  EXPECT_EQ(cells.CellText(1, 1), longText);
  cells.SetCellText(1, 1, "short");
  EXPECT_EQ(cells.CellText(1, 1), "short");
  cells.SetCellText(0, 1, longText + "!");
  cells.SetColCount(1);
  EXPECT_EQ(cells.CellText(0, 1), longText + "!");
}

TEST(CellMatrix, RefusesSizesBeyondTheLargestAndChangesNothing) {
  CellMatrix cells(3, 3);
  cells.SetCellText(1, 1, "1");
  EXPECT_ERROR(cells.SetColCount(50001), "Square size 50001 is too large: the largest is 10001");
  EXPECT_ERROR(cells.SetRowCount(10002), "Square size 10002 is too large: the largest is 10001");
  EXPECT_ERROR(cells.SetColCount(2147483647),
               "Square size 2147483647 is too large: the largest is 10001");
  EXPECT_EQ(cells.ColCount(), 3);
  EXPECT_EQ(cells.RowCount(), 3);
  EXPECT_EQ(cells.CellText(1, 1), "1");
}

// Equal counts make Reshape do nothing to the texts. With other counts it promises nothing about
// them, so afterwards the test looks at the counts until it writes again.
TEST(CellMatrix, ReshapeKeepsTheTextsOnlyWhileTheCountsStay) {
  CellMatrix cells(3, 3);
  cells.SetCellText(1, 1, "kept");
  cells.SetCellText(0, 0, std::string(40, 'q'));
  cells.Reshape(3, 3);
  EXPECT_EQ(cells.CellText(1, 1), "kept");
  cells.Reshape(4, 2);
  EXPECT_EQ(cells.ColCount(), 4);
  EXPECT_EQ(cells.RowCount(), 2);
  cells.Reshape(0, -3);
  EXPECT_EQ(cells.ColCount(), 1);
  EXPECT_EQ(cells.RowCount(), 1);

  cells.SetCellText(0, 0, "1");
  EXPECT_ERROR(cells.Reshape(10002, 3), "Square size 10002 is too large: the largest is 10001");
  EXPECT_ERROR(cells.Reshape(3, 10002), "Square size 10002 is too large: the largest is 10001");
  EXPECT_EQ(cells.ColCount(), 1);
  EXPECT_EQ(cells.CellText(0, 0), "1");
}

// A large store keeps its memory across a size step: every cell reads as some short text
// until the spiral is written again, and then as the spiral.
TEST(CellMatrix, ALargeStoreReshapedHoldsTheSpiralWrittenAfter) {
  // 2049 * 2049 slots of 16 bytes come to just over 64 MiB.
  CellMatrix cells(2049, 2049);  // 64 MiB of slots: large
  BuildSpiral(cells);
  // The steps go up, down and up again, so the kept memory is read with a larger and a smaller
  // column length than it was written with.
  for (std::int32_t size : {2051, 2047, 2049}) {
    cells.Reshape(size, size);
    // The matrix held a spiral before the reshape; that knowledge must end with the old size, or
    // the next build could be skipped.
    ASSERT_FALSE(HoldsSpiral(cells));
    for (std::int32_t col = 0; col < size; col += 97) {
      // Bytes left from the old layout may show any short text, but must not be taken for the mark
      // of a long one.
      for (std::int32_t row = 0; row < size; ++row) ASSERT_LE(cells.CellText(col, row).size(), 15u);
    }
    BuildSpiral(cells);
    for (std::int32_t col = 0; col < size; col += 89) {
      for (std::int32_t row = 0; row < size; row += 3) {
        ASSERT_EQ(cells.CellText(col, row), std::to_string(SpiralNumberAt(size, col, row))) << size << ": " << col << ", " << row;
      }
    }
  }
}

TEST(CellMatrix, OverwriteCellsWritesEveryCellAndDropsLongTexts) {
  for (std::int32_t size : {3, 300}) {  // one thread, then the columns shared out
    CellMatrix cells(size, size);
    cells.SetCellText(1, 1, std::string(40, 'q'));
    // The callback writes the text straight into the slot and returns its length, so it must stay
    // within 15 characters; the longest here is 299:299.
    cells.OverwriteCells([](std::int32_t col, std::int32_t row, char* bytes) {
      const std::string text = std::to_string(col) + ":" + std::to_string(row);
      text.copy(bytes, text.size());
      return text.size();
    });
    for (std::int32_t col = 0; col < size; ++col) {
      for (std::int32_t row = 0; row < size; ++row) {
        ASSERT_EQ(cells.CellText(col, row), std::to_string(col) + ":" + std::to_string(row));
      }
    }
  }
}

TEST(CellMatrix, AnyWriteOrNewCountEndsUnchangedSinceMark) {
  // The mark has to survive the return by value, since the tests below start from the returned
  // matrix.
  const auto marked = [] {
    CellMatrix cells(3, 3);
    cells.MarkUnchanged();
    return cells;
  };
  EXPECT_TRUE(marked().UnchangedSinceMark());
  EXPECT_FALSE(CellMatrix(3, 3).UnchangedSinceMark());
  {
    CellMatrix cells = marked();
    cells.SetColCount(3);  // the same counts: nothing changes
    cells.Reshape(3, 3);
    EXPECT_TRUE(cells.UnchangedSinceMark());
    cells.SetCellText(5, 5, "beyond");  // dropped, never shown
    EXPECT_TRUE(cells.UnchangedSinceMark());
  }
  // Each entry changes the matrix in a different way. The last two leave every cell empty as it
  // was and still end the mark: the write counts, not a difference in the texts.
  const std::function<void(CellMatrix&)> changes[] = {
      [](CellMatrix& c) { c.SetCellText(0, 0, "x"); },
      [](CellMatrix& c) { c.SetColCount(4); },
      [](CellMatrix& c) { c.SetRowCount(2); },
      [](CellMatrix& c) { c.Reshape(5, 5); },
      [](CellMatrix& c) { c.RewriteCells([](std::string_view text, std::string& out) { out = text; }, [](std::string_view) { return true; }); },
      [](CellMatrix& c) { c.OverwriteCells([](std::int32_t, std::int32_t, char*) { return 0; }); },
  };
  for (const auto& change : changes) {
    CellMatrix cells = marked();
    change(cells);
    EXPECT_FALSE(cells.UnchangedSinceMark());
  }
}

// Large enough to be shared among the cores: texts too long for a slot, written on any
// thread, reach the side table, and every cell gets its own new text.
TEST(CellMatrix, TheSharedOutRewriteKeepsEachCellsTextLongOrShort) {
  constexpr std::int32_t kSize = 300;
  CellMatrix cells(kSize, kSize);
  // Rows stay below 1000, so every cell has its own number and a text landing in the wrong cell
  // shows up.
  const auto textAt = [](std::int32_t col, std::int32_t row) { return std::to_string(col * 1000 + row); };
  cells.OverwriteCells([&](std::int32_t col, std::int32_t row, char* bytes) {
    const std::string text = textAt(col, row);
    return text.copy(bytes, text.size());
  });
  // Multiples of seven get a text longer than 15 characters, the others a short one, so long and
  // short texts mix within every column. The same function gives the expected value, and it
  // touches no shared state because several threads call it.
  const auto newText = [](std::string_view text) {
    return std::stoi(std::string(text)) % 7 == 0 ? std::string(text) + " is a multiple of seven" : "+" + std::string(text);
  };
  cells.RewriteCells([&](std::string_view text, std::string& out) { out = newText(text); },
                     [](std::string_view) { return true; });
  for (std::int32_t col = 0; col < kSize; ++col) {
    for (std::int32_t row = 0; row < kSize; ++row) ASSERT_EQ(cells.CellText(col, row), newText(textAt(col, row))) << col << ", " << row;
  }
}

// A failure in the last column runs on a helper thread when the columns are shared out;
// it reaches the caller as the same exception instead of ending the program.
TEST(CellMatrix, AFailureOnAHelperThreadReachesTheCaller) {
  constexpr std::int32_t kSize = 400;  // 160000 cells: shared out among the cores
  const auto failIn = [](std::int32_t col, const std::function<void()>& fail) {
    // The failure is captured by value, so the returned callback does not depend on the argument's
    // lifetime.
    return [col, fail](std::int32_t at) {
      if (at == col) fail();
    };
  };
  // The two exceptions have different types, which shows that the caller gets the original one and
  // not a common replacement.
  const std::function<void()> failures[] = {[] { throw Error("no room"); }, [] { throw std::bad_alloc(); }};
  for (const auto& fail : failures) {
    const auto atLastColumn = failIn(kSize - 1, fail);
    CellMatrix rewritten(kSize, kSize);
    // The rewrite callback sees a cell's text but not its place, so each cell stores its column
    // for the callback to recognise the last one.
    rewritten.OverwriteCells([](std::int32_t col, std::int32_t, char* bytes) {  // each cell holds its column
      const std::string text = std::to_string(col);
      text.copy(bytes, text.size());
      return static_cast<int>(text.size());
    });
    const auto rewrite = [&] {
      rewritten.RewriteCells(
          [&](std::string_view text, std::string& out) {
            atLastColumn(std::stoi(std::string(text)));
            out = "7";
          },
          [](std::string_view) { return true; });
    };
    CellMatrix overwritten(kSize, kSize);
    const auto overwrite = [&] {
      // The last column alone throws; column 0 belongs to another share and must still be written.
      overwritten.OverwriteCells([&](std::int32_t col, std::int32_t, char* bytes) {
        atLastColumn(col);
        bytes[0] = '7';
        return 1;
      });
    };
    for (const auto& action : {std::function<void()>(rewrite), std::function<void()>(overwrite)}) {
      try {
        action();
        ADD_FAILURE() << "the failure did not reach the caller";
      } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "no room");
      } catch (const std::bad_alloc&) {
      }
    }
    EXPECT_EQ(overwritten.CellText(0, 0), "7");  // the other runs went on to their ends
  }
}

// Allocates the largest store with the address space capped well below its 1.6 GB; exits
// with 0 when that is reported as "Out of memory".
[[noreturn]] void AllocateTheLargestStoreUnderACap() {
  // The cap cannot be raised again once the hard limit is lowered, so this must run in a process
  // of its own. The store needs 10001 * 10001 * 16 bytes, about three times the 512 MiB allowed.
  rlimit cap{};
  cap.rlim_cur = cap.rlim_max = 512u << 20;
  setrlimit(RLIMIT_AS, &cap);
  try {
    CellMatrix cells(kLargestSquareSize, kLargestSquareSize);
  } catch (const Error& error) {
    std::exit(std::string(error.what()) == "Out of memory" ? 0 : 1);
  }
  // Reached when the allocation succeeds in spite of the cap; a code of its own tells that apart
  // from a wrong message, which exits with 1.
  std::exit(2);
}

TEST(CellMatrix, MemoryThatRunsOutIsAnErrorNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory: no address-space cap "
                  "can leave it room to run and still make a 1.6 GB allocation fail";
#endif
  // EXPECT_EXIT runs the function in a child process, so the cap does not touch the other tests.
  // The empty pattern accepts whatever the child prints; the exit code alone decides.
  EXPECT_EXIT(AllocateTheLargestStoreUnderACap(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora
