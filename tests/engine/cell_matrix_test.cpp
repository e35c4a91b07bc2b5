#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "cell_matrix.h"
#include "error_matchers.h"

namespace velmora {
namespace {

TEST(CellMatrix, CountsBelowOneBecomeOne) {
  CellMatrix cells(3, 3);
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
  cells.SetColCount(3);
  cells.SetRowCount(3);
  EXPECT_EQ(cells.CellText(2, 0), "");
  EXPECT_EQ(cells.CellText(0, 2), "");
}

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

// Allocates the largest store with the address space capped well below its 1.6 GB; exits
// with 0 when that is reported as "Out of memory".
[[noreturn]] void AllocateTheLargestStoreUnderACap() {
  rlimit cap{};
  cap.rlim_cur = cap.rlim_max = 512u << 20;
  setrlimit(RLIMIT_AS, &cap);
  try {
    CellMatrix cells(kLargestSquareSize, kLargestSquareSize);
  } catch (const Error& error) {
    std::exit(std::string(error.what()) == "Out of memory" ? 0 : 1);
  }
  std::exit(2);
}

TEST(CellMatrix, MemoryThatRunsOutIsAnErrorNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory: no address-space cap "
                  "can leave it room to run and still make a 1.6 GB allocation fail";
#endif
  EXPECT_EXIT(AllocateTheLargestStoreUnderACap(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora
