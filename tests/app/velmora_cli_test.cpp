// Runs the real velmora-cli executable and checks what it prints and how it exits.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cell_export.h"
#include "engine/form_actions.h"
#include "engine/headless_form.h"

namespace {

// One finished run: both output streams in full and the exit status.
struct CliResult {
  std::string out;
  std::string err;
  int status;
  // Splits the printed output into rows at newlines and cells at tabs, so cells are addressed as
  // [row][column] from 0. Empty output gives no rows.
  std::vector<std::vector<std::string>> Grid() const {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> cells;
      std::size_t start = 0;
      // Empty cells are kept: a line of 18 tabs gives 18 empty cells here, and the text after the
      // last tab, pushed below, makes the nineteenth.
      for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        cells.push_back(line.substr(start, tab - start));
      }
      cells.push_back(line.substr(start));
      rows.push_back(cells);
    }
    return rows;
  }
};

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // comparison in the caller.
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs one command line to its end and collects what it left. The arguments go to the shell as
// they stand, so callers do their own quoting and may use '' or $(...).
CliResult RunCli(const std::string& arguments) {
  // The process id keeps test processes that run at the same time out of each other's files.
  // Within one process the runs follow one another, so they can share the name.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("velmora_cli_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string command = std::string(VELMORA_CLI) + " " + arguments + " >" +
                              (dir / "out").string() + " 2>" + (dir / "err").string();
  // system returns a wait status, not the exit code: a program that exits with 1 gives 256 on
  // Linux, and WEXITSTATUS turns that back into 1.
  const int raw = std::system(command.c_str());
  // Both files have to be read before the folder is removed below.
  CliResult result{ReadFile(dir / "out"), ReadFile(dir / "err"), WEXITSTATUS(raw)};
  std::filesystem::remove_all(dir);
  return result;
}

// A command refused before it prints anything: its report on stderr, exit status 1.
void ExpectRefused(const std::string& arguments, const std::string& err) {
  const CliResult result = RunCli(arguments);
  // Standard output is compared as well, so a single row printed ahead of the refusal fails. The
  // arguments are added to the message because several callers loop over a table of cases.
  EXPECT_EQ(result.out, "") << arguments;
  EXPECT_EQ(result.err, err) << arguments;
  EXPECT_EQ(result.status, 1) << arguments;
}

// An odd square ends at the bottom left (49 for size 7), an even one at the top right (16 for size
// 4). In both, 1 stands at row and column size / 2, counted from 0: 3 for size 7, 2 for size 4.
TEST(VelmoraCli, SpiralPrintsTheGridRowByRow) {
  const CliResult seven = RunCli("spiral 7");
  EXPECT_EQ(seven.out,
            "31\t32\t33\t34\t35\t36\t37\n"
            "30\t13\t14\t15\t16\t17\t38\n"
            "29\t12\t3\t4\t5\t18\t39\n"
            "28\t11\t2\t1\t6\t19\t40\n"
            "27\t10\t9\t8\t7\t20\t41\n"
            "26\t25\t24\t23\t22\t21\t42\n"
            "49\t48\t47\t46\t45\t44\t43\n");
  EXPECT_EQ(seven.err, "");
  EXPECT_EQ(seven.status, 0);
  EXPECT_EQ(RunCli("spiral 2").out, "3\t4\n2\t1\n");
  EXPECT_EQ(RunCli("spiral 4").out, "13\t14\t15\t16\n12\t3\t4\t5\n11\t2\t1\t6\n10\t9\t8\t7\n");
}

// What the window's buttons leave on a square after action, run as velmora-cli runs them
// on a stored square: the cells as it prints them, the start quote field, and the error
// that ended the action ("" when none).
struct Stored {
  std::string out;
  std::string quote;
  std::string error;
};

// Builds the expected side of a comparison: a fresh form is given the size, the action is run on
// it, and the cells and quote are read back whether or not the action ended in an error.
template <typename Action>
Stored StoredRun(const std::string& size, Action action) {
  velmora::HeadlessForm form;
  form.SetText(velmora::Field::SquareSize, size);
  Stored stored;
  try {
    action(form);
  } catch (const velmora::Error& error) {
    // The error is kept rather than passed on, so the cells read below are those the action had
    // left when it stopped. An exception that is not an Error leaves this function and fails the
    // test.
    stored.error = error.what();
  }
  // Measured after the action, because the action can change the number of rows and columns.
  const velmora::CellBlock whole = velmora::WholeMatrix(form.Cells());
  for (std::int32_t row = 0; row < form.Cells().RowCount(); ++row) velmora::AppendTsvRow(form.Cells(), whole, row, stored.out);
  // Read back rather than taken from the caller, since a press can rewrite the field: 105 becomes
  // 10500.
  stored.quote = form.Text(velmora::Field::BondQuote);
  return stored;
}

// Compares a run with a stored square byte for byte. With no stored error the run must exit with 0
// and print nothing on stderr beyond the prefix; with one it must exit with 1.
void ExpectPrinted(const std::string& arguments, const Stored& stored, const std::string& errPrefix = "") {
  const CliResult result = RunCli(arguments);
  EXPECT_EQ(result.out, stored.out) << arguments;
  // The stored message has no closing full stop and the printed line does, so ".\n" is added here.
  EXPECT_EQ(result.err, errPrefix + (stored.error.empty() ? "" : stored.error + ".\n")) << arguments;
  EXPECT_EQ(result.status, stored.error.empty() ? 0 : 1) << arguments;
}

// spiral, center, dates and bonds stream their rows from each cell's spiral number where
// nothing can fail: the bytes the window's stored square gives, failures included.
TEST(VelmoraCli, TheStreamedSquaresAreTheWindowsStoredOnes) {
  using velmora::Field;
  using velmora::HeadlessForm;
  // Both parities are covered, as 1 sits differently in an even square. Size 301 makes 90601
  // cells.
  for (const char* size : {"2", "3", "8", "37", "301"}) {
    ExpectPrinted(std::string("spiral ") + size, StoredRun(size, [](HeadlessForm& form) { form.PerformStart(); }));
    // Zero, a negative fraction and a word that is no number stand beside a plain value, so the
    // failing path is compared too.
    for (const char* number : {"1553", "0", "-5.5", "x"}) {
      for (bool down : {false, true}) {
        // The option and the form's box are driven by the same flag, and the form is started
        // before the number is set. A refused number is therefore met on a square that has already
        // been started.
        ExpectPrinted(std::string("center ") + size + " " + number + (down ? " --down" : ""), StoredRun(size, [&](HeadlessForm& form) {
                        form.SetChecked(velmora::Box::CentreDown, down);
                        form.PerformStart();
                        form.SetText(Field::CentreNumber, number);
                        velmora::RunCentre(form);
                      }));
      }
    }
    // 1582.1010 falls among the ten days dropped when the Gregorian calendar came in, -4712.0101
    // is where the Julian day count begins, and abc is no date.
    for (const char* date : {"2000.0324", "1582.1010", "-4712.0101", "abc"}) {
      for (bool weeks : {false, true}) {
        ExpectPrinted(std::string("dates ") + size + " " + date + (weeks ? " --weeks" : ""), StoredRun(size, [&](HeadlessForm& form) {
                        // RunDates stands alone here, with no PerformStart before it as there is
                        // for center and bonds.
                        form.SetChecked(velmora::Box::Weeks, weeks);
                        form.SetText(Field::FirstDate, date);
                        velmora::RunDates(form);
                      }));
      }
    }
  }
  // Quotes that lengthen, fail on the quote, fail on a cell at the second press, or pass
  // the points' 32 bits (size 101, 12 presses); and no press at all.
  struct Bonds {
    const char* size;
    const char* quote;
    int presses;
    bool down;
  };
  for (const Bonds& b : {Bonds{"37", "10503", 3, false}, Bonds{"37", "10503", 4, true}, Bonds{"37", "50", 2, false},
                         Bonds{"9", "7", 1, false}, Bonds{"9", "x", 2, true}, Bonds{"3", "-5", 2, false},
                         Bonds{"101", "10503", 12, false}, Bonds{"301", "99", 5, true}, Bonds{"9", "x", 0, false}}) {
    const Stored stored = StoredRun(b.size, [&](HeadlessForm& form) {
      form.SetChecked(velmora::Box::BondsDown, b.down);
      form.PerformStart();
      form.SetText(Field::BondQuote, b.quote);
      // The presses share one form, so each starts from the cells and the quote the one before it
      // left. With 0 presses the quote is never used: x then gives no error, and the spiral is
      // printed under "start quote: x".
      for (int press = 0; press < b.presses; ++press) velmora::RunBonds(form);
    });
    // The quote line carries the field as it stood after the last press, and it comes before any
    // error line.
    ExpectPrinted(std::string("bonds ") + b.size + " " + b.quote + " --presses " + std::to_string(b.presses) + (b.down ? " --down" : ""),
                  stored, "start quote: " + stored.quote + "\n");
  }
}

TEST(VelmoraCli, ErrorsPrintTheGridThenTheReportAndExitWithOne) {
  // The window's report, then a line naming the sizes the square takes.
  const std::string sizes = "velmora-cli: square sizes run from 2 to 10001\n";
  // Size 1 still prints its one cell before the report, so both streams have something in them.
  const CliResult one = RunCli("spiral 1");
  EXPECT_EQ(one.out, "1\n");
  EXPECT_EQ(one.err, "List index out of bounds (-1)\n" + sizes);
  EXPECT_EQ(one.status, 1);
  // The start quote line is printed even though the square itself fails.
  EXPECT_EQ(RunCli("bonds -1 10503").err, "start quote: 10503\nList index out of bounds (-1)\n" + sizes);
  for (const char* command : {"spiral 0", "spiral -3", "center 1 5", "dates 0 2000.0324"}) {
    EXPECT_EQ(RunCli(command).err, "List index out of bounds (-1)\n" + sizes) << command;
  }
  EXPECT_EQ(RunCli("center 9 x").err, "'x' is not a valid floating point value.\n");  // a good size: no line

  const CliResult word = RunCli("spiral abc");
  EXPECT_EQ(word.err, "'abc' is not a valid integer value.\n" + sizes);
  EXPECT_EQ(word.status, 1);
  EXPECT_EQ(word.Grid().size(), 19u);  // the grid as created: 19 x 19 empty cells
  EXPECT_EQ(word.Grid()[0], std::vector<std::string>(19, ""));

  // A size above the limit gets a message of its own that names the limit, not the list index
  // report the small sizes give.
  const CliResult huge = RunCli("spiral 50001");
  EXPECT_EQ(huge.err, "Square size 50001 is too large: the largest is 10001.\n" + sizes);
  EXPECT_EQ(huge.status, 1);
}

// Exit status 2 is kept for a command line that cannot be run as typed; a value that is refused
// gives 1.
TEST(VelmoraCli, HelpExplainsEveryCommandAndMisuseExitsWithTwo) {
  const CliResult help = RunCli("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"spiral", "center", "dates", "bonds", "days", "julian", "quote", "colours", "cell", "levels"}) {
    // Two spaces in front and one behind tie the match to an entry of the list: "tradingdays "
    // contains "days " but does not satisfy the search for it.
    EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
  // No command, an unknown command and a missing argument, in that order.
  EXPECT_EQ(RunCli("").status, 2);
  EXPECT_EQ(RunCli("spin 3").status, 2);
  EXPECT_EQ(RunCli("center 7").status, 2);
}

// An option the command does not know, an option without its value and a word too many
// are usage errors before the command runs: nothing on stdout, the reason and that
// command's usage on stderr, exit status 2.
TEST(VelmoraCli, AWordTheCommandDoesNotTakeIsAUsageError) {
  struct Case {
    const char* arguments;
    const char* reason;
    const char* usage;  // the first line of the command's usage
  };
  const Case cases[] = {
      {"levels 100 --stepp 30", "unknown option '--stepp'", "  levels PRICE [--step DEGREES]"},
      {"bars prices.csv --weekly", "unknown option '--weekly'", "  bars FILE [--period PERIOD] [--dates mdy|dmy]"},
      {"levels 100 --step", "--step needs a value", "  levels PRICE [--step DEGREES]"},
      {"spiral 3 4", "'4' is one word too many", "  spiral SIZE "},
      {"center 9 5 --up", "unknown option '--up'", "  center SIZE NUMBER [--down]"},
      {"planets 2024.0101 12:00 x", "'x' is one word too many", "  planets DATE [HH:MM]"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    EXPECT_EQ(result.err.rfind(std::string("velmora-cli: ") + c.reason + "\n\nUsage:\n" + c.usage, 0), 0u)
        << c.arguments << ": " << result.err;
    EXPECT_EQ(result.err.find("Commands ("), std::string::npos) << c.arguments;  // that command's usage alone
  }
  // Flags and repeated value options the command names are taken.
  EXPECT_EQ(RunCli("center 9 5 --down").status, 0);
  EXPECT_EQ(RunCli("colours 9 --mark 1,1 --mark 2,2").status, 0);
}

TEST(VelmoraCli, CenterDatesAndBondsRunTheButtonsSequences) {
  // Number n holds 1553 + (n - 1). The top left of a 37 square is number 1261, hence 1553 + 1260 =
  // 2813.
  const auto up = RunCli("center 37 1553").Grid();
  EXPECT_EQ(up[18][18], "1553");
  EXPECT_EQ(up[0][0], "2813");
  // Counting down, number 2 left of the centre holds 1552, and number 1369 at the bottom left
  // holds 1553 - 1368 = 185.
  const auto down = RunCli("center 37 1553 --down").Grid();
  EXPECT_EQ(down[18][17], "1552");
  EXPECT_EQ(down[36][0], "185");

  // The corner is number 1261, so 1260 weeks or 8820 days after 24 March 2000, which is 17 May
  // 2024.
  const auto weeks = RunCli("dates 37 2000.0324 --weeks").Grid();
  EXPECT_EQ(weeks[18][18], "032400");
  EXPECT_EQ(weeks[0][0], "051724");
  // Number 2 is the day after the last of 1999, so the two-digit year passes from 99 to 00.
  EXPECT_EQ(RunCli("dates 37 1999.1231").Grid()[18][17], "010100");

  // The quote line shows 10503 as typed: a quote that is already long enough is not lengthened,
  // however often the button is pressed.
  const CliResult ninth = RunCli("bonds 37 10503 --presses 9");
  EXPECT_EQ(ninth.Grid()[18][18], "140380220");
  EXPECT_EQ(ninth.err, "start quote: 10503\n");
  // 105 is below 10000, so "00" is appended before the cells are worked out. The cell left of the
  // centre then reads 104-31.
  const CliResult shortQuote = RunCli("bonds 37 105 --down");
  EXPECT_EQ(shortQuote.Grid()[18][17], "10431");  // 10500 less one 32nd
  EXPECT_EQ(shortQuote.err, "start quote: 10500\n");

  // One press appends "00" once, and 700 is not lengthened again although it is still below 10000.
  // The press then fails, and what is printed is the spiral as the start laid it out.
  const CliResult oneCharacter = RunCli("bonds 3 7");
  EXPECT_EQ(oneCharacter.out, "3\t4\t5\n2\t1\t6\n9\t8\t7\n");
  EXPECT_EQ(oneCharacter.err, "start quote: 700\n'' is not a valid integer value.\n");
  EXPECT_EQ(oneCharacter.status, 1);

  // The first press turns -5 into -500.
  const CliResult negative = RunCli("bonds 3 -5 --presses 2");
  EXPECT_EQ(negative.Grid()[1][1], "-5000");
  // The second press finds "-500" below 10000 too and appends "00" again.
  EXPECT_EQ(negative.err, "start quote: -50000\n'-490-30' is not a valid floating point value.\n");
}

TEST(VelmoraCli, BondsRefusesMoreThanAThousandPresses) {
  // This is the largest signed 32-bit value, so it can be read as a count and is turned away by
  // the limit of 1000.
  const CliResult endless = RunCli("bonds 3 10503 --presses 2147483647");
  EXPECT_EQ(endless.err, "2147483647 presses are too many: the most is 1000.\n");
  EXPECT_EQ(endless.out, "");
  EXPECT_EQ(endless.status, 1);
  // The limit itself is allowed, and on 9 cells the bound on rewritten cells is far off.
  EXPECT_EQ(RunCli("bonds 3 10503 --presses 1000").status, 0);
  // On large squares the presses times the cells are bounded: 10^9 cells rewritten.
  const CliResult large = RunCli("bonds 10001 10503 --down --presses 1000");
  // A side of 10001 makes 100020001 cells, and 10^9 divided by that is 9.998, so 9 presses fit.
  EXPECT_EQ(large.err, "1000 presses are too many for a square of 10001 cells a side: the most is 9.\n");
  EXPECT_EQ(large.out, "");
  EXPECT_EQ(large.status, 1);
  // One press past the edge: 3001 x 3001 is 9006001 cells, 111 presses rewrite 999666111 of them,
  // and 112 would pass 10^9.
  EXPECT_EQ(RunCli("bonds 3001 10503 --presses 112").err,
            "112 presses are too many for a square of 3001 cells a side: the most is 111.\n");
}

TEST(VelmoraCli, ErrorsEscapeControlCharactersOfTheirArguments) {
  // The shell's printf makes the bytes: newline, ESC, tab and the C1 control U+009B.
  const CliResult hostile = RunCli(R"sh(cell "$(printf '1\n\033[2J\t\302\233')")sh");
  EXPECT_EQ(hostile.err, "'1\\n\\x1b[2J\\t\\u009b' is not a valid integer value.\n");
  EXPECT_EQ(hostile.status, 1);
  // Bytes that are not UTF-8 (a lone 8-bit CSI, a cut sequence, an overlong "/") are
  // escaped too; well-formed text passes whole.
  const CliResult raw = RunCli(R"sh(cell "$(printf '\233[2J\342\202 \300\257 \342\202\254')")sh");
  EXPECT_EQ(raw.err, "'\\x9b[2J\\xe2\\x82 \\xc0\\xaf \xe2\x82\xac' is not a valid integer value.\n");
  const CliResult unknown = RunCli(R"sh("$(printf 'spin\007')")sh");
  // The first 39 characters are exactly this message; whatever follows it is left out of the
  // comparison.
  EXPECT_EQ(unknown.err.substr(0, 39), "velmora-cli: unknown command 'spin\\x07'");
}

TEST(VelmoraCli, ALevelThatOverflowsIsAnError) {
  // 1e4932 lies just below the largest 80-bit extended value, about 1.19e4932, so the step can be
  // held in that format while the levels worked out from it cannot. No row may be printed ahead of
  // the error.
  const CliResult overflow = RunCli("levels 1 --step 1e4932 --count 3");
  EXPECT_EQ(overflow.err, "Floating point overflow.\n");
  EXPECT_EQ(overflow.out, "");
  EXPECT_EQ(overflow.status, 1);
}

TEST(VelmoraCli, CellTellsWhereANumberSits) {
  // Column and row are counted from the centre, with rows growing downwards. On ring 2 a step is
  // 22.5 degrees and 10 lies one step before 11 at angle 0, hence 337.5. The root angle is 180 x
  // sqrt(10) - 225 = 344.21; for 1 the same sum gives -45, wrapped to 315.
  EXPECT_EQ(RunCli("cell 10").out,
            "number\t10\nring\t2\ncolumn\t-2\nrow\t1\nangle\t337.5\nroot angle\t344.209978830308\nline\tnone\n");
  EXPECT_EQ(RunCli("cell 1").out, "number\t1\nring\t0\ncolumn\t0\nrow\t0\nangle\t0\nroot angle\t315\nline\tcentre\n");
  // Row 1, column 1 is the ring's value. The root of 2147483647 is about 46340.95, between 2 x
  // 23170 - 1 and 2 x 23170 + 1, so the ring is 23170.
  EXPECT_EQ(RunCli("cell 2147483647").Grid()[1][1], "23170");
  for (const char* bad : {"1.5", "x"}) {
    const CliResult result = RunCli(std::string("cell ") + bad);
    EXPECT_EQ(result.err, std::string("'") + bad + "' is not a valid integer value.\n");
    EXPECT_EQ(result.status, 1);
  }
  // These are whole numbers, so they pass the reading that stops 1.5 and x and are refused for
  // their range, with a different message.
  for (const char* below : {"0", "-5"}) {
    const CliResult result = RunCli(std::string("cell ") + below);
    EXPECT_EQ(result.err, std::string("'") + below + "' is not a number of the square: numbers start at 1.\n");
    EXPECT_EQ(result.status, 1);
  }
}

TEST(VelmoraCli, LevelsTurnAPriceAroundTheSquare) {
  // A level is (sqrt(price) + angle / 180) squared: 540 degrees from 4 gives (2 + 3) squared = 25.
  // Three steps were asked for each way, but at -360 the root has reached 0, so the list starts
  // there with two rows below the price.
  EXPECT_EQ(RunCli("levels 4 --step 180 --count 3").out, "-360\t0\n-180\t1\n0\t4\n180\t9\n360\t16\n540\t25\n");
  const auto defaults = RunCli("levels 100").Grid();
  // Eight steps of 45 degrees each way and the price itself make 17 rows. Row 8 is therefore the
  // price, and row 12, four steps on, is 180 degrees: (10 + 1) squared = 121.
  ASSERT_EQ(defaults.size(), 17u);
  EXPECT_EQ(defaults[0][0], "-360");
  EXPECT_EQ(defaults[8], (std::vector<std::string>{"0", "100"}));
  EXPECT_EQ(defaults[12], (std::vector<std::string>{"180", "121"}));
  // Row 2 is the step upwards: (sqrt(40) + 1.25) squared, written with 15 significant digits.
  EXPECT_EQ(RunCli("levels 40 --step 225 --count 1").Grid()[2][1], "57.3738883008419");
  EXPECT_EQ(RunCli("levels soon").err, "'soon' is not a valid floating point value.\n");
  EXPECT_EQ(RunCli("levels 4 --step x").err, "'x' is not a valid floating point value.\n");
  // 1001 and the 0 below are the first values outside the range at either end.
  const CliResult tooMany = RunCli("levels 4 --count 1001");
  EXPECT_EQ(tooMany.err, "'1001' is not a count from 1 to 1000.\n");
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_EQ(RunCli("levels 4 --count 0").status, 1);
}

TEST(VelmoraCli, PricesLayTheMapsPricesOutLikeTheSpiral) {
  // Number n holds start + (n - 1) x increment, so 3 at the top left gives 1.0852. The start's
  // four decimals are kept, trailing zero included.
  EXPECT_EQ(RunCli("prices 3 --start 1.0850 --increment 0.0001").out,
            "1.0852\t1.0853\t1.0854\n1.0851\t1.0850\t1.0855\n1.0858\t1.0857\t1.0856\n");
  // A plus is half a 32nd, or one 64th. Number 9 at the bottom left lies eight such halves above
  // 99-03+, at 99-07+.
  EXPECT_EQ(RunCli("prices 3 --start 99-03+ --increment 0-00+ --ticks 64").out,
            "99-04+\t99-05\t99-05+\n99-04\t99-03+\t99-06\n99-07+\t99-07\t99-06+\n");
  // Every cell of an even square is the price of the spiral's number there.
  const auto spiral = RunCli("spiral 6").Grid();
  const auto prices = RunCli("prices 6 --start 100 --increment -0.5").Grid();
  ASSERT_EQ(prices.size(), 6u);
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::size_t col = 0; col < 6; ++col) {
      const double expected = 100 - 0.5 * (std::stod(spiral[row][col]) - 1);
      // Exact equality holds because halves have an exact binary form: number 36 gives 100 - 17.5
      // = 82.5.
      EXPECT_EQ(std::stod(prices[row][col]), expected);
      // Whole prices must show their decimal too, as in 100.0. If a cell had no point, find would
      // return npos, npos + 1 wraps to 0, and the length of the whole text would be compared with
      // 1.
      EXPECT_EQ(prices[row][col].substr(prices[row][col].find('.') + 1).size(), 1u);
    }
  }
}

TEST(VelmoraCli, PriceSaysWhereAPriceStands) {
  EXPECT_EQ(RunCli("price 1.0860 --start 1.0850 --increment 0.0001").out,
            "price\t1.0860\nnumber\t11\ncell\t11\nring\t2\ncolumn\t-2\nrow\t0\nangle\t0\nline\tcardinal\n"
            "root angle\t11.992462263972\n");
  // Half way between two cells: the number is exact, the cell the upper one.
  const auto half = RunCli("price 1.08505 --start 1.0850 --increment 0.0001").Grid();
  EXPECT_EQ(half[0][1], "1.08505");
  EXPECT_EQ(half[1][1], "1.5");
  EXPECT_EQ(half[2][1], "2");
  EXPECT_EQ(RunCli("price 99-05 --start 99-03+ --increment 0-00+ --ticks 64").Grid()[2][1], "4");
  // A map's level is the price's own, 10850 increments turned, wherever the map starts;
  // it is written back as a price with its nearest cell, "-" off the square.
  EXPECT_EQ(RunCli("levels 1.0850 --start 1.0 --increment 0.0001 --count 1").out,
            "-45\t1.0798\t799\n0\t1.0850\t851\n45\t1.0902\t903\n");
  EXPECT_EQ(RunCli("levels 1.0850 --start 1.0800 --increment 0.0001 --count 1").out,
            "-45\t1.0798\t-\n0\t1.0850\t51\n45\t1.0902\t103\n");
}

TEST(VelmoraCli, BadMapsAndPricesPrintNothingAndExitWithOne) {
  struct Case {
    std::string arguments;
    std::string err;
  };
  // The third case fails on a later cell, not on the start: number 9 would be 1/32 - 8/32 =
  // -0.21875, and still nothing is printed. Size 1 is refused outright here, whereas spiral prints
  // its one cell first.
  const Case cases[] = {
      {"price 1.0849 --start 1.0850 --increment 0.0001",
       "Price 1.0849 stands at number 0, before the square's first cell (1)\n"},
      {"prices 3 --start 1 --increment 0", "The increment cannot be 0.\n"},
      {"prices 3 --start 0-01 --increment -0-01 --ticks 32", "Price -0.21875 is below 0: prices in 32nds start at 0-00.\n"},
      {"price 99-32 --start 99 --increment 0-01 --ticks 32", "'99-32' is not a price in 32nds: the 32nds run from 00 to 31.\n"},
      {"price 99.01 --start 99 --increment 0-01 --ticks 32", "Price 99.01 is not a whole number of 32nds.\n"},
      {"price 99 --start 99 --increment 0-01 --ticks 16", "'16' is not a tick notation: 32, 64 or 128.\n"},
      {"prices 1 --start 99 --increment 1", "'1' is not a square size.\nvelmora-cli: square sizes run from 2 to 10001\n"},
  };
  for (const Case& c : cases) ExpectRefused(c.arguments, c.err);
  EXPECT_EQ(RunCli("prices 3 --start 1").status, 2);  // no increment: a usage error
}

TEST(VelmoraCli, TradingDaysCountLikeTheDayCount) {
  EXPECT_EQ(RunCli("tradingdays 2023.1231 2024.1231 --calendar us-equities").out, "252\n");
  EXPECT_EQ(RunCli("tradingdays 2024.1231 2023.1231 --calendar us-equities").out, "-252\n");
  EXPECT_EQ(RunCli("tradingdays 2024.0101 2024.0108").out, "5\n");  // weekdays by default
  EXPECT_EQ(RunCli("tradingdays 2024.0101 2024.0108 --calendar calendar").out, "7\n");
  const auto holidays = std::filesystem::temp_directory_path() / ("velmora_holidays_" + std::to_string(::getpid()));
  std::ofstream(holidays) << "# our own\n2024-01-02\n\n2024.0103\n";
  EXPECT_EQ(RunCli("tradingdays 2024.0101 2024.0108 --holidays " + holidays.string()).out, "3\n");
  std::ofstream(holidays) << "2024-01-02\n2024-02-30\n";
  ExpectRefused("tradingdays 2024.0101 2024.0108 --holidays " + holidays.string(),
                "Line 2 of " + holidays.string() + ", '2024-02-30', is not a date such as 2024-03-04 or 2024.0304.\n");
  std::filesystem::remove(holidays);
  ExpectRefused("tradingdays 1970.1231 1971.0105 --calendar us-equities",
                "The us-equities calendar begins in 1971: 1970.1231 is earlier.\n");
  ExpectRefused("tradingdays 2024.0101 2024.0108 --calendar nyse",
                "'nyse' is not a calendar: calendar, weekdays or us-equities.\n");
  ExpectRefused("tradingdays 2024.0101 2024.0108 --holidays /nonexistent/h.txt",
                "Cannot read the holiday file '/nonexistent/h.txt': No such file or directory.\n");
  ExpectRefused("tradingdays 2024.0101 2024.0108 --holidays /dev/zero",
                "Cannot read the holiday file '/dev/zero': it is not a file of dates.\n");
}

TEST(VelmoraCli, DatesInTradingDays) {
  // From Friday 12 January 2024: the weekend and Martin Luther King Jr. Day are passed over.
  EXPECT_EQ(RunCli("dates 3 2024.0112 --trading --calendar us-equities").out,
            "011724\t011824\t011924\n011624\t011224\t012224\n012524\t012424\t012324\n");
  // Against the count: number n is the day whose trading-day count from the start is n - 1.
  const auto grid = RunCli("dates 9 2023.1215 --trading --calendar us-equities").Grid();
  const auto spiral = RunCli("spiral 9").Grid();
  for (std::size_t row = 0; row < 9; ++row) {
    for (std::size_t col = 0; col < 9; ++col) {
      const std::string shortDate = grid[row][col];  // MMDDYY
      const std::string date = "20" + shortDate.substr(4, 2) + "." + shortDate.substr(0, 4);
      EXPECT_EQ(RunCli("tradingdays 2023.1215 " + date + " --calendar us-equities").out,
                std::to_string(std::stoi(spiral[row][col]) - 1) + "\n")
          << date;
    }
  }
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case refused[] = {
      {"dates 3 2024.0112 --trading --weeks", "Dates in trading days steps one trading day a number: it does not go with Weeks.\n"},
      {"dates 3 1970.1231 --trading --calendar us-equities", "The us-equities calendar begins in 1971: 1970.1231 is earlier.\n"},
      {"dates 3 2024.0112 --trading --calendar nyse", "'nyse' is not a calendar: calendar, weekdays or us-equities.\n"},
      // Refused from the count, before a cell is printed.
      {"dates 3001 2024.0112 --trading",
       "The trading days from 2024.0112 run past the year 32767 before the 9006001th: take a smaller square.\n"},
      {"dates 10001 2024.0112 --trading",
       "The trading days from 2024.0112 run past the year 32767 before the 100020001th: take a smaller square.\n"},
  };
  for (const Case& c : refused) ExpectRefused(c.arguments, c.err);
}

TEST(VelmoraCli, CalendarAndQuoteCommands) {
  EXPECT_EQ(RunCli("days 2000.0324 2002.1010").out, "930\n");
  EXPECT_EQ(RunCli("days 2000.0324 2000.0312").out, "-12\n");
  // The day's Julian Day Number, whole: the date field's stray ten-millionth is not printed.
  EXPECT_EQ(RunCli("julian 2000.0101").out, "2451545\t2000.0101\t010100\n");
  EXPECT_EQ(RunCli("julian 2000.0324").out, "2451628\t2000.0324\t032400\n");
  EXPECT_EQ(RunCli("julian 1582.1014").out, "2299170\t1582.1024\t102482\n");
  const CliResult bad = RunCli("julian soon");
  EXPECT_EQ(bad.err, "'soon' is not a valid floating point value.\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(RunCli("quote -33").out, "-10-1\n");
  EXPECT_EQ(RunCli("quote 16777217").out, "52428800\n");
}

TEST(VelmoraCli, ColoursPrintsEachCellsStyle) {
  const auto nine = RunCli("colours 9").Grid();
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine[0][0], "clInfoBk/clBlack");
  EXPECT_EQ(nine[1][2], "clSilver/none");
  EXPECT_EQ(nine[4][4], "clLime/clRed");

  // The mark gives the column before the row, while the grid is indexed by row first.
  const auto marked = RunCli("colours 9 --find 0 --mark 2,1 --day-count 25 --field 5").Grid();
  EXPECT_EQ(marked[1][2], "clLime/clRed");   // row 1, column 2
  EXPECT_EQ(marked[4][4], "none/none");      // ring 4 lies outside h = 2: redrawn as the grid drew it
  EXPECT_EQ(marked[7][0], "clWhite/none");   // ring 0
  EXPECT_EQ(marked[6][1], "clInfoBk/none");  // the centre row of a field of 5
  EXPECT_EQ(marked[6][2], "clRed/clBlack");  // 25

  // The shell's quotes pass an argument with nothing in it, which is refused as a number. The nine
  // cells are printed all the same, each as keep, and the exit status is 1.
  const CliResult empty = RunCli("colours 3 --field ''");
  EXPECT_EQ(empty.out, "keep\tkeep\tkeep\nkeep\tkeep\tkeep\nkeep\tkeep\tkeep\n");
  EXPECT_EQ(empty.err, "'' is not a valid integer value.\n");
  EXPECT_EQ(empty.status, 1);
}

}  // namespace

namespace {

TEST(VelmoraCli, SquaringListsTheCountsAtAnAspectToThePrice) {
  // 1.0850 on the map stands at number 86, whose cell lies at 0 degrees, as does the
  // centre (count 1).
  EXPECT_EQ(RunCli("squaring 1.0850 2024.0102 --start 1.0000 --increment 0.0010 --horizon 12").out,
            "date\tcount\tring\tangle\taspect\n2024.0103\t1\t0\t0\t0\n2024.0104\t2\t1\t0\t0\n2024.0106\t4\t1\t90\t90\n"
            "2024.0108\t6\t1\t180\t180\n2024.0110\t8\t1\t270\t270\n2024.0113\t11\t2\t0\t0\n");
  // 100 stands at 126 degrees; in trading days, 19 falls on 30 January (15 January closed).
  const auto rows = RunCli("squaring 100 2024.0102 --horizon 20 --calendar us-equities --orb 9 --aspects 90,45").Grid();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2024.0110", "6", "1", "180", "45"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"2024.0111", "7", "1", "225", "90"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"2024.0130", "19", "2", "180", "45"}));
  EXPECT_EQ(RunCli("squaring 100 2024.0102 --horizon 60").out, "date\tcount\tring\tangle\taspect\n");
  // Counted in Mercury's degrees: it has moved 10 degrees from 0h UT of 1 January on the
  // 16th (as degrees lists it), 14 on the 19th.
  const auto degrees = RunCli("squaring 10 2024.0101 --horizon 30 --body mercury").Grid();
  ASSERT_EQ(degrees.size(), 5u);
  EXPECT_EQ(degrees[1], (std::vector<std::string>{"2024.0116", "10", "2", "337.5", "0"}));
  EXPECT_EQ(degrees[2], (std::vector<std::string>{"2024.0119", "14", "2", "67.5", "90"}));

  const std::string orb = "is not an orb: it runs from 0 to 180 degrees, with at most 9 decimals.\n";
  const std::string aspect = "is not an aspect: it runs from 0 to 360 degrees, with at most 9 decimals.\n";
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"squaring 100 2024.0102 --horizon 100001", "'100001' is not a horizon: it runs from 1 to 100000 days.\n"},
      {"squaring 100 2024.0102 --orb -1", "'-1' " + orb},
      {"squaring 100 2024.0102 --orb 180.5", "'180.5' " + orb},
      {"squaring 100 2024.0102 --aspects 0,361", "'361' " + aspect},
      {"squaring 100 2024.0102 --calendar nyse", "'nyse' is not a calendar: calendar, weekdays or us-equities.\n"},
      {"squaring 100 2024.1332", "'2024.1332' is not a valid date.\n"},
      {"squaring 0 2024.0102", "Price 0 stands at number 0, before the square's first cell (1)\n"},
      {"squaring 100 2024.0102 --body Ceres",
       "'Ceres' is not a body: Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto or Node.\n"},
  };
  for (const auto& [arguments, err] : refused) ExpectRefused(arguments, err);
  EXPECT_EQ(RunCli("squaring 100 2024.0102 --body Sun --calendar weekdays").status, 2);  // degrees are no calendar's
}

// The Sun at 0h UT of a season's day, moved on at its own rate to the published minute,
// stands at the season's degree.
TEST(VelmoraCli, SunAndSeasonMeetThePublishedEquinoxesAndSolstices) {
  struct Season {
    const char* degrees;
    const char* year;
    const char* day;
    const char* nextDay;
    // The published time as minutes: 07:35 is 455.
    int minutesAfterMidnight;
    const char* published;
  };
  const Season seasons[] = {
      {"0", "2000", "2000.0320", "2000.0321", 7 * 60 + 35, "2000.0320\t07:35\n"},
      {"90", "2024", "2024.0620", "2024.0621", 20 * 60 + 51, "2024.0620\t20:51\n"},
      {"180", "2025", "2025.0922", "2025.0923", 18 * 60 + 19, "2025.0922\t18:19\n"},
      {"270", "2024", "2024.1221", "2024.1222", 9 * 60 + 21, "2024.1221\t09:21\n"},
  };
  const auto longitude = [](const char* date) {
    const CliResult sun = RunCli(std::string("sun ") + date);
    EXPECT_EQ(sun.out.substr(0, 10), "longitude\t");
    // The number starts after the ten characters of the label and its tab, and stod stops at the
    // first character that is not part of it.
    return std::stod(sun.out.substr(10));
  };
  for (const Season& s : seasons) {
    EXPECT_EQ(RunCli(std::string("season ") + s.degrees + " " + s.year).out, s.published);
    const double atMidnight = longitude(s.day);
    // Adding 360 before the remainder keeps the rate right when the Sun passes 0 between the two
    // midnights: from 359.6 to 0.6 is 1 degree, not -359.
    const double rate = std::fmod(longitude(s.nextDay) - atMidnight + 360.0, 360.0);
    const double reached = std::fmod(atMidnight + rate * s.minutesAfterMidnight / 1440.0, 360.0);
    // remainder gives the short way round with its sign, so 359.9995 counts as 0.0005 short of 0
    // and not as almost a full circle.
    EXPECT_NEAR(std::remainder(reached - std::stod(s.degrees), 360.0), 0.0, 0.001) << s.day;
  }
  ExpectRefused("sun 2024.0230", "'2024.0230' is not a valid date.\n");
  ExpectRefused("season 360.5 2024", "'360.5' is not a number of degrees: it runs from 0 to 360 degrees, with at most 9 decimals.\n");
  ExpectRefused("season 0 10000", "'10000' is not a year from 1 to 9999.\n");
}

// Dates before 15 October 1582 are Julian: their leap days exist, the ten days the change
// left out do not, through every command that reads a date; a season of a Julian year is
// answered in that year.
TEST(VelmoraCli, DatesExistInTheCalendarOfTheirDay) {
  for (const char* command : {"sun 1500.0229", "tradingdays 1500.0228 1500.0229", "planets 1500.0229 --bodies Sun",
                              "squaring 100 1500.0229 --horizon 3"}) {
    EXPECT_EQ(RunCli(command).status, 0) << command;
  }
  for (const char* command : {"sun 1582.1010", "tradingdays 1582.1001 1582.1010", "planets 1582.1010",
                              "squaring 100 1582.1010"}) {
    ExpectRefused(command, "'1582.1010' is not a valid date.\n");
  }
  EXPECT_EQ(RunCli("season 285 1500").out.substr(0, 5), "1500.");
}

// Aspects and stations in time order, as rows of five; the published great conjunction
// and Mercury's station direct of 2 January 2024 (03:08 UT, within a minute) among them.
TEST(VelmoraCli, AspectsListsExactAspectsAndStations) {
  EXPECT_EQ(RunCli("aspects 2020.1201 2021.0101 --bodies Jupiter,Saturn --aspects 0").out,
            "2020.1221\t18:21\tJupiter\tSaturn\t0\n");
  const std::string month = RunCli("aspects 2024.0101 2024.0201 --bodies Sun,Moon,Mercury").out;
  // A body named twice is one body: its stations and aspects are listed once.
  EXPECT_EQ(RunCli("aspects 2024.0101 2024.0201 --bodies Sun,Moon,Mercury,Moon,sun").out, month);
  const std::size_t station = month.find("\tMercury\t-\tD\n");  // published at 03:08
  ASSERT_NE(station, std::string::npos) << month;
  EXPECT_TRUE(month.substr(station - 15, 15) == "2024.0102\t03:07" || month.substr(station - 15, 15) == "2024.0102\t03:08")
      << month;
  EXPECT_NE(month.find("2024.0111\t11:57\tSun\tMoon\t0\n"), std::string::npos) << month;
  std::istringstream rows(month);
  std::string previous;
  for (std::string row; std::getline(rows, row);) {
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 4) << row;
    EXPECT_LE(previous, row.substr(0, 15)) << row;
    previous = row.substr(0, 15);
  }
  ExpectRefused("aspects 2024.0201 2024.0101", "The span from '2024.0201' to '2024.0101' is empty: TO must come after FROM.\n");
  ExpectRefused("aspects 2024.0101 2024.0201 --bodies Moon --helio", "Moon has no heliocentric place: it does not go round the Sun.\n");
}

// Planetary time from a pivot: the Sun's quarters after the 2024 equinox's day, Mercury's
// degrees through its April loop several times each.
TEST(VelmoraCli, DegreesListsTheMomentsOfEachStep) {
  EXPECT_EQ(RunCli("degrees 2024.0320 --body Sun --step 90 --count 2").out,
            "90\t2024.0620\t17:37\n180\t2024.0922\t09:34\n");
  const std::string loop = RunCli("degrees 2024.0301 --body mercury --step 1 --count 40").out;
  EXPECT_GT(std::count(loop.begin(), loop.end(), '\n'), 40) << loop;
  ExpectRefused("degrees 2024.0101 --body Sun --step 0 --count 3", "'0' is not a step of degrees: it must be above 0.\n");
  ExpectRefused("degrees 2024.0101 --body Sun --step 1 --count 0", "'0' is not a count of steps from 1 to 1080.\n");
  ExpectRefused("degrees 2024.0101 --body Moon --step 1 --count 1 --helio",
                "Moon has no heliocentric place: it does not go round the Sun.\n");
  ExpectRefused("degrees 2024.0101 --body Ceres --step 1 --count 1",
                "'Ceres' is not a body: Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto or Node.\n");
  EXPECT_EQ(RunCli("degrees 2024.0101 --step 1 --count 1").status, 2);
}

// The planets of a date, one row each; Jupiter and Saturn meet at the great conjunction of
// 2020 December 21, 18:20 UT, Mercury is retrograde on 2024 April 10.
TEST(VelmoraCli, PlanetsPrintsEachBodysPlace) {
  const std::string all = RunCli("planets 2024.0410").out;
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 11);
  EXPECT_TRUE(all.starts_with("Sun\t20.")) << all;
  EXPECT_NE(all.find("\nNode\t"), std::string::npos);
  EXPECT_NE(RunCli("planets 2024.0410 --bodies mercury").out.find("\tR\n"), std::string::npos);
  const std::string meeting = RunCli("planets 2020.1221 18:20 --bodies Jupiter,Saturn").out;
  EXPECT_EQ(meeting.substr(8, 7), meeting.substr(meeting.find("Saturn") + 7, 7)) << meeting;
  const std::string helio = RunCli("planets 2024.0410 --helio").out;
  EXPECT_TRUE(helio.starts_with("Mercury\t")) << helio;
  EXPECT_EQ(std::count(helio.begin(), helio.end(), '\n'), 8);
  ExpectRefused("planets 2024.0410 --bodies Sun,Ceres",
                "'Ceres' is not a body: Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto or Node.\n");
  ExpectRefused("planets 2024.0410 --helio --bodies Moon", "Moon has no heliocentric place: it does not go round the Sun.\n");
  ExpectRefused("planets 2024.0410 24:00", "'24:00' is not a time such as 14:30.\n");
  // By default Pluto is left out where its series does not reach, with one line saying
  // so; asked for by name, it is refused, and at once however long the span.
  const CliResult early = RunCli("planets 1800.0101");
  EXPECT_EQ(early.status, 0);
  EXPECT_EQ(early.err, "velmora-cli: Pluto is left out: its place is worked out for the years 1885 to 2099 only\n");
  EXPECT_EQ(std::count(early.out.begin(), early.out.end(), '\n'), 10);
  EXPECT_EQ(early.out.find("Pluto"), std::string::npos);
  ExpectRefused("planets 1800.0101 --bodies Pluto",
                "Pluto's place is worked out for the years 1885 to 2099 only, the span of its series.\n");
  ExpectRefused("aspects 1900.0101 2100.0101 --bodies Sun,Moon,Pluto",
                "Pluto's place is worked out for the years 1885 to 2099 only, the span of its series.\n");
  // A degree Pluto reaches inside its series is found, though the search would reach past it.
  const CliResult degree = RunCli("degrees 2060.0101 --body Pluto --step 0.1 --count 1");
  EXPECT_EQ(degree.status, 0) << degree.err;
  EXPECT_TRUE(degree.out.starts_with("0.1\t2060.01")) << degree.out;
  ExpectRefused("degrees 2090.0101 --body Pluto --step 5 --count 3",
                "Pluto's place is worked out for the years 1885 to 2099 only, the span of its series.\n");
}

}  // namespace

namespace {

// The width and height a PNG file's header gives.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
  // PNG stores these numbers with the highest byte first. Each byte passes through unsigned char,
  // or one above 127 could be sign-extended where char is signed: 640 is 00 00 02 80, and its last
  // byte is such a one.
  const auto word = [&](std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
  };
  // The second word ends at byte 23, so 24 bytes are needed before either is read. A missing or
  // empty file gives {0, 0} and fails the size comparison.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  return {word(16), word(20)};
}

// The libraries the dynamic loader reports loading while velmora-cli runs `arguments`.
std::string LoadedLibraries(const std::string& arguments) {
  const auto dir = std::filesystem::temp_directory_path() / ("velmora_cli_libs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string command = "LD_DEBUG=libs " + std::string(VELMORA_CLI) + " " + arguments + " >/dev/null 2>" +
                              (dir / "loader").string();
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << arguments;
  const std::string said = ReadFile(dir / "loader");
  std::filesystem::remove_all(dir);
  return said;
}

TEST(VelmoraCli, OnlyTheCommandThatDrawsLoadsQt) {
  const std::string plain = LoadedLibraries("spiral 3");
  EXPECT_NE(plain.find("libnova"), std::string::npos);  // the loader did report what it loaded
  EXPECT_EQ(plain.find("libQt6"), std::string::npos);
  EXPECT_EQ(LoadedLibraries("planets 2024.0410").find("libQt6"), std::string::npos);
  const std::string png = (std::filesystem::temp_directory_path() / ("velmora_cli_libs_" + std::to_string(::getpid()) + ".png")).string();
  const std::string drawing = LoadedLibraries("wheel 9 --png " + png + " --pixels 200");
  EXPECT_NE(drawing.find("velmora-cli-drawing.so"), std::string::npos);
  EXPECT_NE(drawing.find("libQt6Gui"), std::string::npos);
  EXPECT_EQ(PngSize(ReadFile(png)), (std::pair<std::uint32_t, std::uint32_t>{200, 200}));
  std::filesystem::remove(png);
}

TEST(VelmoraCli, WheelDrawsAPictureWithoutADisplay) {
  const auto dir = std::filesystem::temp_directory_path() / ("velmora_wheel_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "wheel.png").string();
  const CliResult drawn = RunCli("wheel 37 --png " + png + " --pixels 640 --rings 18 --zero top --counter-clockwise");
  EXPECT_EQ(drawn.status, 0);
  EXPECT_EQ(drawn.out + drawn.err, "");
  EXPECT_EQ(PngSize(ReadFile(png)), (std::pair<std::uint32_t, std::uint32_t>{640, 640}));
  ExpectRefused("wheel 37 --png " + png + " --pixels 99", "'99' is not a picture size: it runs from 100 to 16384 pixels.\n");
  ExpectRefused("wheel 37 --png " + png + " --rings 19", "'19' is not a count of rings: a square of 37 has 1 to 18.\n");
  ExpectRefused("wheel 37 --png " + png + " --zero up", "'up' is not a place for zero: left, top, right or bottom.\n");
  ExpectRefused("wheel 37 --png " + png + " --rings ''", "'' is not a count of rings: a square of 37 has 1 to 18.\n");
  // The date ring's first and last years both draw, as their range says.
  for (const char* year : {"1", "9999"}) EXPECT_EQ(RunCli("wheel 37 --png " + png + " --pixels 200 --date-ring " + year).status, 0) << year;
  ExpectRefused("wheel 37 --png " + png + " --date-ring 10000", "'10000' is not a year from 1 to 9999.\n");
  // A planet ring takes room outside the scale: the picture is another (the painter's
  // tests read its pixels).
  EXPECT_EQ(RunCli("wheel 37 --png " + png + " --pixels 300").status, 0);
  const std::string plain = ReadFile(png);
  for (const char* side : {"", " --helio"}) {
    const CliResult ring = RunCli("wheel 37 --png " + png + " --pixels 300 --planets 2020.1221" + side);
    EXPECT_EQ(ring.status, 0) << side;
    EXPECT_EQ(ring.out + ring.err, "") << side;
    EXPECT_NE(ReadFile(png), plain) << side;
  }
  ExpectRefused("wheel 37 --png " + png + " --planets 1582.1010", "'1582.1010' is not a valid date.\n");
  EXPECT_EQ(RunCli("wheel 37 --png " + png + " --helio").status, 2);  // from the Sun, but no planets asked for
  // Below a 25 square the default of 12 rings is all the square has.
  const CliResult small = RunCli("wheel 21 --png " + png + " --pixels 200");
  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(small.out + small.err, "");
  ExpectRefused("wheel 37 --png " + (dir / "no" / "wheel.png").string(),
                "Cannot save \"" + (dir / "no" / "wheel.png").string() + "\": No such file or directory.\n");
  std::filesystem::remove_all(dir);
}

}  // namespace

// A price file of the test's own, removed with the fixture.
class PriceFileCli : public testing::Test {
 protected:
  // Writes a file under a name made of the process id and the given name, and returns its path for
  // the command line. Two files in one test need different names, or the second replaces the
  // first.
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("velmora_cli_prices_" + std::to_string(::getpid()) + name);
    std::ofstream(path) << text;
    paths_.push_back(path);
    return path.string();
  }
  // googletest destroys the fixture after each test, so the files go even when an assertion has
  // ended the test early.
  ~PriceFileCli() override {
    for (const auto& path : paths_) std::filesystem::remove(path);
  }

 private:
  std::vector<std::filesystem::path> paths_;
};

TEST_F(PriceFileCli, BarsPrintWhatWasReadAndPivotsStandOnTheMap) {
  // The rows run from newest to oldest and are printed from oldest to newest. The row of nulls is
  // left out of the bars and counted on stderr.
  const std::string file = Write("a.csv",
                                 "Date,Open,High,Low,Close,Volume\n2024-01-05,10.90,11.20,10.50,10.60,900\n"
                                 "2024-01-04,null,null,null,null,null\n2024-01-03,10.20,11.00,10.10,10.90,1200\n"
                                 "2024-01-02,10.00,10.50,9.80,10.20,1000\n");
  const CliResult bars = RunCli("bars " + file);
  EXPECT_EQ(bars.out,
            "2024.0102\t-\t10.00\t10.50\t9.80\t10.20\t1000\n2024.0103\t-\t10.20\t11.00\t10.10\t10.90\t1200\n"
            "2024.0105\t-\t10.90\t11.20\t10.50\t10.60\t900\n");
  EXPECT_EQ(bars.err, "velmora-cli: 1 row without prices (null or empty) skipped\n");
  // 11.20 turns up from 9.80; on the same bar 10.50 is 5% below it.
  EXPECT_EQ(RunCli("pivots " + file + " --rule zigzag:5%").out,
            "2024.0102\t-\tlow\t9.80\n2024.0105\t-\thigh\t11.20\n2024.0105\t-\tlow?\t10.50\n");
  // On the map from 1 by 0.01, 9.80 is number 881, 11.20 1021 and 10.50 951.
  EXPECT_EQ(RunCli("pivots " + file + " --rule zigzag:5% --start 1 --increment 0.01").out,
            "2024.0102\t-\tlow\t9.80\t881\t881\t75\n2024.0105\t-\thigh\t11.20\t1021\t1021\t123.75\n"
            "2024.0105\t-\tlow?\t10.50\t951\t951\t285\n");
  // The middle bar is the one with a neighbour on each side. Its high of 11.00 is below 11.20 and
  // its low of 10.10 is above 9.80, so it is no pivot.
  EXPECT_EQ(RunCli("pivots " + file + " --rule bars:1,1").out, "");
}

// Weekly bars from days, a Sunday session ending its week: the bars and their pivots.
TEST_F(PriceFileCli, BarsAndPivotsOfAPeriod) {
  const std::string file = Write("w.csv",
                                 "Date,Open,High,Low,Close\n2024-01-05,10,12,9,11\n2024-01-07,11,13,10,12\n"
                                 "2024-01-08,12,12,8,9\n2024-01-15,9,15,9,14\n2024-01-19,14,14,10,11\n");
  EXPECT_EQ(RunCli("bars " + file + " --period week").out,
            "2024.0101\t-\t10\t13\t9\t12\t-\n2024.0108\t-\t12\t12\t8\t9\t-\n2024.0115\t-\t9\t15\t9\t11\t-\n");
  EXPECT_EQ(RunCli("pivots " + file + " --rule bars:1,1 --period week").out, "2024.0108\t-\tlow\t8\n");
  ExpectRefused("bars " + file + " --period 5m", "Bars of days cannot be made into 5m bars: only bars of times can.\n");
  ExpectRefused("bars " + file + " --period year", "'year' is not a period: 5m, 15m, 60m, day, week or month.\n");
}

// With --ingresses the signs entered stand among the events: Mercury retrograde back into
// Leo, the Sun into Virgo at 14:55 UT on 22 August 2024. They are found from the Earth only.
TEST(VelmoraCli, AspectsWithIngresses) {
  const CliResult result = RunCli("aspects 2024.0801 2024.0901 --bodies Sun,Mercury --aspects 0 --ingresses");
  EXPECT_EQ(result.out,
            "2024.0805\t04:56\tMercury\t-\tR\n2024.0815\t00:15\tMercury\t-\tLeo\n2024.0819\t01:58\tSun\tMercury\t0\n"
            "2024.0822\t14:55\tSun\t-\tVirgo\n2024.0828\t21:14\tMercury\t-\tD\n");
  ExpectRefused("aspects 2024.0801 2024.0901 --bodies Mercury,Venus --helio --ingresses",
                "Ingresses are found seen from the Earth: leave out --helio.\n");
}

// A market whose every pivot stands a multiple of 90 degrees from the others on the
// square: lows at 900.00 and 930.25 (roots 30 and 30.5), highs at 961.00 and 992.25, the
// bars between on straight runs. Every pair of pivots hits, and no surrogate of 200 does
// as well: p is 1/201.
TEST_F(PriceFileCli, EvidenceOfAMarketBuiltOnTheSquare) {
  const int turns[] = {90000, 96100, 93025, 99225};
  std::string text = "Date,Open,High,Low,Close\n";
  std::chrono::sys_days day = std::chrono::sys_days{std::chrono::year{2020} / 1 / 1};
  for (int leg = 0; leg < 40; ++leg) {
    const int from = turns[leg % 4], to = turns[(leg + 1) % 4], length = 8 + leg % 5;
    for (int i = 0; i < length; ++i, day += std::chrono::days{1}) {
      const int cents = from + (to - from) * i / length;
      const std::chrono::year_month_day date{day};
      char row[80];
      std::snprintf(row, sizeof row, "%d-%02u-%02u,%d.%02d,%d.%02d,%d.%02d,%d.%02d\n", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), cents / 100, cents % 100,
                    cents / 100, cents % 100, cents / 100, cents % 100, cents / 100, cents % 100);
      text += row;
    }
  }
  const std::string file = Write("square.csv", text);
  const std::string command = "evidence " + file + " --rule bars:3,3 --relations price,counts --surrogates 200";
  const CliResult one = RunCli(command + " --threads 1");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out.substr(0, one.out.find('\n') + 1), "relation\tpairs\thits\trate\texpected\tlow\thigh\tratio\tp\tp_holm\n");
  std::istringstream rows(one.out.substr(one.out.find('\n') + 1));
  std::string relation, pairs, hits, rate, expected, low, high, ratio, p;
  rows >> relation >> pairs >> hits >> rate >> expected >> low >> high >> ratio >> p;
  EXPECT_EQ(relation, "price");
  EXPECT_EQ(hits, pairs);
  EXPECT_EQ(rate, "1.0000");
  EXPECT_EQ(p, "0.0050");
  EXPECT_EQ(RunCli(command + " --threads 8").out, one.out);
  ExpectRefused("evidence " + file + " --rule bars:3,3 --relations price,stars",
                "'stars' is not a relation to test, or is named twice: price, squaring, counts, planets or angles.\n");
  ExpectRefused("evidence " + file + " --rule bars:3,3 --surrogates 0",
                "'0' is not a number of surrogates: it runs from 1 to 100000.\n");
  ExpectRefused("evidence " + file + " --rule bars:1000,1000",
                "The rule bars:1000,1000 finds 0 pivots in the price history: the test needs at least 3.\n");
}

// A planet's lines are its longitude at the bar's moment, as `planets` gives it, turned at
// the price a degree: heliocentric Jupiter stood at 17.920 degrees at 0h UT of 1 March
// 2023, so at 1.00 a degree its line among prices of 1,800 is 1817.92. No price unit is
// needed, as it is for a fan.
TEST_F(PriceFileCli, LinesGiveAPlanetsPriceLines) {
  const std::string file = Write("planet.csv",
                                 "Date,Open,High,Low,Close\n2023-02-28,1800.00,1830.00,1790.00,1820.00\n"
                                 "2023-03-01,1820.00,1840.00,1810.00,1815.00\n");
  EXPECT_EQ(RunCli("planets 2023.0301 --bodies Jupiter --helio").out, "Jupiter\t17.920\t-1.292\t0.0917\tD\n");
  const CliResult line = RunCli("lines " + file + " --tool planet:Jupiter,helio,1");
  EXPECT_EQ(line.out, "planet:Jupiter,helio,1\t0° + 360×5\t1817.92\n") << line.err;
  // A day to come reads the body there: 19.020 degrees on 13 March.
  EXPECT_EQ(RunCli("planets 2023.0313 --bodies Jupiter --helio").out, "Jupiter\t19.020\t-1.289\t0.0917\tD\n");
  EXPECT_EQ(RunCli("lines " + file + " --tool planet:Jupiter,helio,1 --at 2023.0313").out,
            "planet:Jupiter,helio,1\t0° + 360×5\t1819.02\n");
  ExpectRefused("lines " + file + " --tool fan:2023.0228,low", "fan:2023.0228,low is drawn at a price unit: give one (--unit PU)\n");
}

// Where lines meet at a bar: the same fan from the low 9.80 twice, at 0.25 a bar, meets
// itself line by line at the last bar (three bars on, the 1x1 at 10.55), and no two of
// its lines are within 0 price units of each other.
TEST_F(PriceFileCli, LinesGiveWhereTheToolsLinesMeet) {
  const std::string file = Write("meet.csv",
                                 "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n2024-01-03,10.20,11.00,10.10,10.90\n"
                                 "2024-01-04,10.90,11.10,10.50,10.60\n2024-01-05,10.60,11.20,10.40,11.00\n");
  const std::string tools = " --tool fan:2024.0102,low --tool fan:2024.0102,low --unit 0.25";
  const CliResult meet = RunCli("lines " + file + tools + " --confluence 0");
  // The same fan twice: each of its nine lines meets its twin, and no other line is within 0.
  std::istringstream rows(meet.out);
  std::string row;
  int zones = 0;
  while (std::getline(rows, row)) {
    ++zones;
    EXPECT_NE(row.find("\t2\tfan:2024.0102,low "), std::string::npos) << row;
  }
  EXPECT_EQ(zones, 9) << meet.err;
  EXPECT_NE(meet.out.find("10.55\t10.55\t2\tfan:2024.0102,low 1x1\tfan:2024.0102,low 1x1\n"), std::string::npos) << meet.out;
  const CliResult noUnit = RunCli("lines " + file + " --tool fan:2024.0102,low --confluence 1");
  EXPECT_EQ(noUnit.status, 2);
  EXPECT_EQ(noUnit.err.substr(0, noUnit.err.find('\n')),
            "velmora-cli: lines --confluence needs --unit, the price unit its tolerance is counted in");
}

// A time with the date, on bars of times: the first bar at or after it, among the file's
// bars or those to come (at the last day's times). From the low 10 of 09:30 at 1 a bar,
// the 1x1 stands at 11 on the 10:00 bar, 12 on 10:30 (the first at or after 10:15), and
// 14 at 10:00 of the next day (bars to come: 3 of 09:30, 4 of 10:00).
TEST_F(PriceFileCli, LinesAtATimeOfDay) {
  const std::string file = Write("minutes.csv",
                                 "Date,Time,Open,High,Low,Close\n2024-01-11,09:30,11,12,10,11\n"
                                 "2024-01-11,10:00,11,13,11,12\n2024-01-11,10:30,12,13,11,12\n");
  const auto oneByOne = [&](const std::string& at) {
    const CliResult lines = RunCli("lines " + file + " --tool fan:2024.0111,low --unit 1 --at '" + at + "'");
    const std::size_t row = lines.out.find("\t1x1\t");
    return row == std::string::npos ? lines.err : lines.out.substr(row + 5, lines.out.find('\n', row) - row - 5);
  };
  EXPECT_EQ(oneByOne("2024.0111 10:00"), "11");
  EXPECT_EQ(oneByOne("2024.0111 10:15"), "12");
  EXPECT_EQ(oneByOne("2024.0112 10:00"), "14");
  EXPECT_EQ(oneByOne("2024.0112"), "13");
  ExpectRefused("lines " + file + " --tool fan:2024.0111,low --unit 1 --at '2024.0111 25:00'",
                "'25:00' is not a time of day: HH:MM or HH:MM:SS.\n");
  const std::string daily = Write("daily.csv", "Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n2024-01-03,11,15,10,14\n");
  ExpectRefused("lines " + daily + " --tool fan:2024.0102,low --unit 1 --at '2024.0103 10:00'",
                "The price history holds daily bars: --at takes a date alone.\n");
}

// The scanner over a folder: the last high 15.00 turned back 180 degrees stands at 8.25,
// 1.85% over the last close 8.10, and the last low 8.00 itself 1.23% under it; 30 days
// after the low of 4 January is 26 days after the last bar. A file that does not read is
// said on stderr, and the others are scanned.
TEST_F(PriceFileCli, ScanAFolderForLinesNearTheLastBar) {
  const auto folder = std::filesystem::temp_directory_path() / ("velmora_cli_scan_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "market.csv") << "Date,Open,High,Low,Close\n2024-01-02,10.00,12.00,9.00,11.00\n"
                                          "2024-01-03,11.00,15.00,10.00,14.00\n2024-01-04,12.00,13.00,8.00,9.00\n"
                                          "2024-01-05,9.00,12.50,9.00,12.00\n2024-01-08,12.00,12.00,8.10,8.10\n";
  std::ofstream(folder / "broken.csv") << "Date,Open,High,Low,Close\n2024-01-02,1,x,1,1\n";
  std::ofstream(folder / "notes.md") << "not a price file\n";
  const std::string dir = folder.string();
  const CliResult near = RunCli("scan " + dir + " --rule bars:1,1 --within 2 --days 0");
  EXPECT_EQ(near.out, dir + "/market.csv\tlevels:2024.0104,low\t0°\t8.00\t-1.23%\n" + dir +
                          "/market.csv\tlevels:2024.0103,high\t-180°\t8.25\t+1.85%\n");
  EXPECT_EQ(near.err, "velmora-cli: " + dir + "/broken.csv:2: 'x' is not a price\n");
  EXPECT_EQ(near.status, 1);
  const CliResult days = RunCli("scan " + dir + "/market.csv --rule bars:1,1 --within 0 --days 30");
  EXPECT_EQ(days.status, 0);
  EXPECT_NE(days.out.find(dir + "/market.csv\tlevels:2024.0104,low\t30 days\t2024.0203\t26 days\n"), std::string::npos) << days.out;
  ExpectRefused("scan " + dir + " --rule bars:1,1 --within 200", "'200' is not a percentage from 0 to 100.\n");
  std::filesystem::remove_all(folder);
}

// A square of a range in time from the low 9.80 of 2 January to the high 11.20 of the 5th,
// at 0.25 a bar: 3 bars wide and 0.75 high. Its middle stands at 10.175, written 10.18
// (halves up); its second square ends 6 bars on, among the bars to come; at the last bar
// (a third into the second square) its diagonals stand a third and two thirds up.
TEST_F(PriceFileCli, LinesGiveASquareOfARange) {
  const std::string file = Write("box.csv",
                                 "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n2024-01-03,10.20,11.00,10.10,10.90\n"
                                 "2024-01-04,10.90,11.10,10.50,10.60\n2024-01-05,10.60,11.20,10.40,11.00\n"
                                 "2024-01-08,11.00,11.10,10.70,10.80\n");
  const CliResult box = RunCli("lines " + file + " --tool box:2024.0102,low,2024.0105,high,time --unit 0.25");
  EXPECT_EQ(box.status, 0) << box.err;
  const std::string name = "box:2024.0102,low,2024.0105,high,time\t";
  for (const std::string row : {"price 1/2\t10.18", "price 1\t10.55", "time 1/2\t2024.0104", "end 1\t2024.0105",
                                "end 2\t2024.0110", "end 4\t2024.0118", "diagonal 1\t10.05", "diagonal 2\t10.30"})
    EXPECT_NE(box.out.find(name + row + "\n"), std::string::npos) << row << "\n" << box.out;
  // A measure between the same days: its facts, as they are.
  EXPECT_EQ(RunCli("lines " + file + " --tool measure:2024.0102,low,2024.0105,high --unit 0.25").out,
            "measure:2024.0102,low,2024.0105,high\tprice\t+1.40\n"
            "measure:2024.0102,low,2024.0105,high\tpercent\t14.2857142857143%\n"
            "measure:2024.0102,low,2024.0105,high\tbars\t3\n"
            "measure:2024.0102,low,2024.0105,high\tdays\t3\n"
            "measure:2024.0102,low,2024.0105,high\tweekdays\t3\n"
            "measure:2024.0102,low,2024.0105,high\tunits\t5.6\n"
            "measure:2024.0102,low,2024.0105,high\tangle\t38.9060887745874\n");
  // A pivot's levels and days: 11.20 turned by 45 degrees is (sqrt 11.2 + 0.25)^2 = 12.94; a
  // day on a weekend stands at the Monday's bar.
  const CliResult levels = RunCli("lines " + file + " --tool levels:2024.0105,high --unit 0.25");
  for (const std::string row : {"0°\t11.20", "+45°\t12.94", "-360°\t1.81", "1: 0°\t2024.0108", "30 days\t2024.0205"})
    EXPECT_NE(levels.out.find("levels:2024.0105,high\t" + row + "\n"), std::string::npos) << row << "\n" << levels.out;
  ExpectRefused("lines " + file + " --tool box:2024.0105,high,2024.0102,low,time --unit 0.25",
                "In box:2024.0105,high,2024.0102,low,time the second day comes before the first or on it: a range runs "
                "forward.\n");
}

// The bars a fan's lines run through: from the low 9.80 at 0.25 a bar, on 3 January (10.10
// to 11.00) its 4x1 at 10.80, 3x1 at 10.55 and 2x1 at 10.30, not its 1x1 at 10.05.
TEST_F(PriceFileCli, LinesTouchesListTheBarsAFansLinesRunThrough) {
  const std::string file = Write("touch.csv",
                                 "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n2024-01-03,10.20,11.00,10.10,10.90\n"
                                 "2024-01-04,10.90,11.10,10.50,10.60\n2024-01-05,10.60,11.20,10.40,11.00\n"
                                 "2024-01-08,11.00,11.10,10.70,10.80\n");
  EXPECT_EQ(RunCli("lines " + file + " --tool fan:2024.0102,low --unit 0.25 --touches").out,
            "2024.0103\t-\tfan:2024.0102,low\t4x1\t10.80\n2024.0103\t-\tfan:2024.0102,low\t3x1\t10.55\n"
            "2024.0103\t-\tfan:2024.0102,low\t2x1\t10.30\n2024.0104\t-\tfan:2024.0102,low\t2x1\t10.80\n"
            "2024.0105\t-\tfan:2024.0102,low\t1x1\t10.55\n2024.0108\t-\tfan:2024.0102,low\t1x1\t10.80\n");
}

// A fan's lines at the last bar and at a bar to come: from the low 9.80 of 2 January at
// 0.25 a bar, the 1x1 stands 0.50 higher two bars on and 2.00 higher on Friday the 12th
// (eight bars, counted over the weekdays to come); the 1x3 rounds 9.80 + 0.25 x 8 / 3.
TEST_F(PriceFileCli, LinesGiveAFansPricesAtABarAndAtOneToCome) {
  const std::string file = Write("f.csv",
                                 "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n"
                                 "2024-01-03,10.20,11.00,10.10,10.90\n2024-01-04,10.90,11.20,10.50,10.60\n");
  const CliResult last = RunCli("lines " + file + " --tool fan:2024.0102,low --unit 0.25");
  EXPECT_EQ(last.out,
            "fan:2024.0102,low\t8x1\t13.80\nfan:2024.0102,low\t4x1\t11.80\nfan:2024.0102,low\t3x1\t11.30\n"
            "fan:2024.0102,low\t2x1\t10.80\nfan:2024.0102,low\t1x1\t10.30\nfan:2024.0102,low\t1x2\t10.05\n"
            "fan:2024.0102,low\t1x3\t9.97\nfan:2024.0102,low\t1x4\t9.93\nfan:2024.0102,low\t1x8\t9.86\n");
  const CliResult ahead = RunCli("lines " + file + " --tool fan:2024.0103,high --tool fan:2024.0102,low --unit 0.25 --at 2024.0112");
  EXPECT_NE(ahead.out.find("fan:2024.0103,high\t1x1\t9.25\n"), std::string::npos) << ahead.out;  // 11.00 - 7 x 0.25
  EXPECT_NE(ahead.out.find("fan:2024.0102,low\t1x1\t11.80\n"), std::string::npos) << ahead.out;  // 9.80 + 8 x 0.25
  EXPECT_NE(ahead.out.find("fan:2024.0102,low\t1x3\t10.47\n"), std::string::npos) << ahead.out;
  ExpectRefused("lines " + file + " --tool fan:2024.0105,low --unit 0.25",
                "The chart has no bar on 2024.0105 for fan:2024.0105,low.\n");
  ExpectRefused("lines " + file + " --tool fan:2024.0103,low --unit 0.25 --at 2024.0102",
                "2024.0102 comes before fan:2024.0103,low: a fan's lines run from its anchor on.\n");
  ExpectRefused("lines " + file + " --tool fan:2024.0102,low --unit 0", "'0' is no price unit: a unit is a price above 0.\n");
  ExpectRefused("lines " + file + " --tool angle:1 --unit 1",
                "'angle:1' is not a tool: fan:DATE,low, fan:DATE,high, squaring:DATE,low, squaring:DATE,high, "
                "square:DATE,low,144, box:DATE,low,DATE,high,time, measure:DATE,low,DATE,high, levels:DATE,high or planet:BODY,geo,PRICE_PER_DEGREE.\n");
  ExpectRefused("lines " + file + " --tool fan:2024.0102 --unit 1",
                "'fan:2024.0102' is not a fan: fan:DATE,high or fan:DATE,low (fan:2024.1118,low)\n");
  // Squared with time, 9.80 at 0.25 a bar is 39.2 bars: the 39th bar after 2 January, one
  // to come on Monday 26 February; its quarter, 9.8 bars, the 10th, Tuesday 16 January.
  const CliResult squaring = RunCli("lines " + file + " --tool squaring:2024.0102,low --unit 0.25");
  EXPECT_NE(squaring.out.find("squaring:2024.0102,low\t1\t2024.0226\n"), std::string::npos) << squaring.out;
  EXPECT_NE(squaring.out.find("squaring:2024.0102,low\t1/4\t2024.0116\n"), std::string::npos) << squaring.out;
  // The Square of 144 from the low 9.80 at 0.25 a bar: 18 units up is 14.30, down 5.30, and
  // 144 bars on is Monday 22 July among the bars to come.
  const CliResult square = RunCli("lines " + file + " --tool square:2024.0102,low,144 --unit 0.25");
  EXPECT_NE(square.out.find("square:2024.0102,low,144\t+18\t14.30\n"), std::string::npos) << square.out;
  EXPECT_NE(square.out.find("square:2024.0102,low,144\t-18\t5.30\n"), std::string::npos) << square.out;
  EXPECT_NE(square.out.find("square:2024.0102,low,144\t144 bars\t2024.0722\n"), std::string::npos) << square.out;
  EXPECT_EQ(RunCli("lines " + file + " --unit 1").status, 2);
}

TEST_F(PriceFileCli, RefusalsPrintNothingAndExitWithOne) {
  // Neither part of either date is above 12, so nothing in the file settles the order. With dmy
  // they are 2 and 3 January, and the missing volume column prints as a dash.
  const std::string slashed = Write("s.csv", "Date,Open,High,Low,Close\n02/01/2024,1,2,1,1\n03/01/2024,1,2,1,1\n");
  ExpectRefused("bars " + slashed, slashed + ": every date reads month first and day first alike: add --dates mdy or --dates dmy.\n");
  EXPECT_EQ(RunCli("bars " + slashed + " --dates dmy").out, "2024.0102\t-\t1\t2\t1\t1\t-\n2024.0103\t-\t1\t2\t1\t1\t-\n");
  const std::string bad = Write("b.csv", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1,2,3,1\n");
  ExpectRefused("pivots " + bad + " --rule bars:1,1", bad + ":3: the high '2' is below the low '3'\n");
  ExpectRefused("pivots " + slashed + " --rule swing:2 --dates dmy --outside both",
                "'both' is not a way to count outside bars: close or next.\n");
  ExpectRefused("pivots " + slashed + " --rule zag:2", "'zag:2' is not a pivot rule: bars:L,R, zigzag:P%, zigzag:X or swing:N.\n");
  // Leaving the rule out is a usage error, so the status is 2 and not 1.
  EXPECT_EQ(RunCli("pivots " + slashed).status, 2);
}
