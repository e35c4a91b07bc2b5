#include "engine/price_file_growth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/sha256.h"
#include "price_rows.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct FileRead {
  PriceHistory history;
  PriceFileMark mark;
};

// The file read whole, as a chart reads it, and left still.
FileRead ReadWhole(const std::string& path) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(kStillSeconds + 1));
  const PriceFileBytes bytes = PriceFileBytes::Read(path);
  return {ParsePriceHistory(bytes.Text(), path), MarkOfPriceFile(path, bytes.Text())};
}

void Append(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::app | std::ios::binary) << text;  // the same file, as traders append to it
}

struct GrowthCase {
  const char* name;
  const char* before;
  const char* appended;
  bool grows;  // else the file must be read whole to know what it is
};

class PriceFileGrowths : public testing::TestWithParam<GrowthCase> {};

// A growth read gives the bars, the grain and the checksum a whole read of the file gives.
TEST_P(PriceFileGrowths, TakeOnlyRowsThatContinueTheBars) {
  const std::string path = testing::TempDir() + "growing_" + GetParam().name + ".csv";
  std::ofstream(path, std::ios::binary) << GetParam().before;
  const FileRead before = ReadWhole(path);
  Append(path, GetParam().appended);
  const std::optional<PriceFileGrowth> growth = ReadPriceFileGrowth(path, before.history, before.mark, SlashedDates::Unknown);
  ASSERT_EQ(growth.has_value(), GetParam().grows);
  if (GetParam().grows) {
    const FileRead whole = ReadWhole(path);
    EXPECT_FALSE(growth->unchanged);
    EXPECT_EQ(Rows(growth->history), Rows(whole.history));
    EXPECT_EQ(growth->history.decimals, whole.history.decimals);
    EXPECT_EQ(growth->newBars, whole.history.bars.size() - before.history.bars.size());
    EXPECT_EQ(growth->mark.size, whole.mark.size);
    EXPECT_EQ(growth->mark.sum.Hex(), whole.mark.sum.Hex());
    EXPECT_EQ(growth->mark.tail, whole.mark.tail);
  }
  fs::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PriceFileGrowths,
    testing::Values(
        GrowthCase{"DailyWithHeader", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1.5\n", "2024-01-03,1.5,3,1,2\n", true},
        GrowthCase{"SeveralRowsAndABlankLine", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1.5\n\n",
                   "2024-01-03,1.5,3,1,2\n2024-01-04,2,3,1,2\n", true},
        // The last bar read again and a new one may share a time of day: they stay bars of times.
        GrowthCase{"MinutesWithoutHeader", "2024.01.02,09:30,1.1,1.2,1.0,1.1,100\n2024.01.02,16:00,1.1,1.2,1.0,1.1,100\n",
                   "2024.01.03,16:00,1.1,1.3,1.0,1.2,50\n", true},
        GrowthCase{"DailyBarsWritingOneTimeOfDay", "20240102,000000,1,2,1,1\n20240103,000000,1,2,1,1\n",
                   "20240104,000000,1,2,1,1\n", true},
        // Read whole, a file of one time of day and then another holds bars of times.
        GrowthCase{"DailyBarsThenATimeOfDay", "20240102,000000,1,2,1,1\n20240103,000000,1,2,1,1\n",
                   "20240104,093000,1,2,1,1\n", false},
        GrowthCase{"FewerDecimalsTakeTheHistorysGrain", "Date,Open,High,Low,Close,Volume\n2024-01-02,1.25,2.50,1.00,1.50,10.5\n",
                   "2024-01-03,1.5,3,1,2,7\n", true},
        GrowthCase{"MoreDecimalsChangeTheGrain", "Date,Open,High,Low,Close\n2024-01-02,1.25,2.50,1.00,1.50\n",
                   "2024-01-03,1.5,3,1,2.125\n", false},
        GrowthCase{"LastLineEndedOnlyNow", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1", "\n2024-01-03,1,2,1,1\n", true},
        GrowthCase{"LastLineWrittenOn", "Date,Open,High,Low,Close,Volume\n2024-01-02,1,2,1,1,12", "3456\n", false},
        GrowthCase{"RowBeforeTheLastBar", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1,2,1,1\n",
                   "2024-01-01,1,2,1,1\n", false},
        GrowthCase{"NewestFirstGrowsAtItsTop", "Date,Open,High,Low,Close\n2024-01-03,1,2,1,1\n2024-01-02,1,2,1,1\n",
                   "2024-01-01,1,2,1,1\n", false},
        GrowthCase{"ARowThatDoesNotRead", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n", "2024-01-03,1,x,1,1\n", false}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

class PriceFileGrowth : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(path_, std::ios::binary) << "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1,2,1,1\n";
    read_ = ReadWhole(path_);
  }
  void TearDown() override { fs::remove(path_); }
  std::optional<velmora::PriceFileGrowth> Growth() const {
    return ReadPriceFileGrowth(path_, read_.history, read_.mark, SlashedDates::Unknown);
  }
  std::string path_ = testing::TempDir() + "growing.csv";
  FileRead read_;
};

TEST_F(PriceFileGrowth, AFileAsItWasIsUnchanged) {
  const auto growth = Growth();
  ASSERT_TRUE(growth);
  EXPECT_TRUE(growth->unchanged);
}

TEST_F(PriceFileGrowth, ARowBeingWrittenWaitsForItsLineEnd) {
  Append(path_, "2024-01-04,1,2,1,1\n2024-01-05,1,2");  // changed just now: being written
  const auto growth = Growth();
  ASSERT_TRUE(growth);
  EXPECT_EQ(growth->newBars, 1u);
  EXPECT_EQ(BarDateText(growth->history.bars.back()), "2024.0104");
}

TEST_F(PriceFileGrowth, ALastLineChangedOrAShorterOrAnotherFileIsNoGrowth) {
  // The last bar's close written again as 2, at a greater size.
  std::ofstream(path_, std::ios::in | std::ios::out | std::ios::binary) << "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1,2,1,2\n2024-01-04,1,2,1,1\n";
  EXPECT_FALSE(Growth());
  std::ofstream(path_, std::ios::trunc | std::ios::binary) << "Date,Open,High,Low,Close\n";
  EXPECT_FALSE(Growth());
  // The same bytes and more, in a file put in its place (as an editor saves).
  const std::string other = path_ + ".new";
  std::ofstream(other, std::ios::binary) << "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1,2,1,1\n2024-01-04,1,2,1,1\n";
  fs::rename(other, path_);
  EXPECT_FALSE(Growth());
}

TEST_F(PriceFileGrowth, ChangedAtTheSameSizeIsNoGrowth) {
  std::ofstream(path_, std::ios::in | std::ios::out | std::ios::binary) << "Date,Open,High,Low,Close\n2024-01-02,1,2,1,2\n";
  EXPECT_FALSE(Growth());
}

TEST(Sha256, GoesOnFromWhereACopyStood) {
  Sha256 sum;
  sum.Add("prices ");
  const Sha256 copy = sum;
  sum.Add("grow");
  EXPECT_EQ(sum.Hex(), Sha256Hex("prices grow"));
  EXPECT_EQ(copy.Hex(), Sha256Hex("prices "));
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace velmora
