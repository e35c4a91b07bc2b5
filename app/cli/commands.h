#pragma once
// velmora-cli's commands, one row each: the name, the usage lines --help prints, the
// options that take a value, and the handler. The usage text, the option parsing and the
// dispatch all come from the table; adding a command is a row and its handler.

#include <string>
#include <string_view>
#include <vector>

#include "app/cli/arguments.h"

namespace cli {

struct CliCommand {
  std::string_view name;
  std::string_view usage;  // its lines of --help, each beginning "  name "
  std::vector<std::string_view> valueOptions;
  int (*run)(const Arguments& args);
  // The options without a value, and the most words that are no option or value: any
  // other word is a usage error before the command runs.
  std::vector<std::string_view> flags = {};
  std::size_t positionals = 1;
};

// In the order --help lists them.
const std::vector<CliCommand>& CliCommands();
// The whole of --help: the commands' usage, then what they share.
std::string UsageText();

// Commands that print the grid (grid_commands.cpp)
int Spiral(const Arguments& args);
int Center(const Arguments& args);
int Dates(const Arguments& args);
int Bonds(const Arguments& args);
int Prices(const Arguments& args);
int Colours(const Arguments& args);

// Commands about dates and time (calendar_commands.cpp)
int Days(const Arguments& args);
int Julian(const Arguments& args);
int TradingDays(const Arguments& args);
int Squaring(const Arguments& args);
int Sun(const Arguments& args);
int Season(const Arguments& args);
int Planets(const Arguments& args);
int Aspects(const Arguments& args);
int Degrees(const Arguments& args);

// Commands about numbers and prices (number_commands.cpp)
int Quote(const Arguments& args);
int Cell(const Arguments& args);
int Levels(const Arguments& args);
int Price(const Arguments& args);

// Commands about a price history (history_commands.cpp)
int Bars(const Arguments& args);
int Pivots(const Arguments& args);
int Lines(const Arguments& args);

// Whether a market's pivots stand in Gann's relations more than chance (evidence_command.cpp)
int Evidence(const Arguments& args);

// The scanner over many markets (scan_command.cpp)
int Scan(const Arguments& args);

// The wheel (wheel_command.cpp)
int Wheel(const Arguments& args);

}  // namespace cli
