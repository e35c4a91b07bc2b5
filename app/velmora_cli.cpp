// velmora-cli: the window's actions for scripts and spreadsheets. Each command runs the
// same sequence as the window's button, starting from the window's default fields, and
// prints the grid as one line per row, cells separated by a tab. On an error it prints
// what the grid holds at that point, reports the error on stderr and exits with 1. The
// commands are the rows of app/cli/commands.cpp.

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/command_support.h"
#include "app/cli/commands.h"
#include "app/terminal_text.h"
#include "engine/error.h"

namespace {

// A usage error of a known command, with the usage of that command.
struct CommandUsageError {
  cli::UsageError error;
  std::string_view usage;
};

int Run(const std::vector<std::string_view>& words) {
  const auto command = std::ranges::find(cli::CliCommands(), words[0], &cli::CliCommand::name);
  if (command == cli::CliCommands().end()) throw cli::UsageError{"unknown command '" + std::string(words[0]) + "'"};
  try {
    const cli::Arguments args({words.begin() + 1, words.end()}, command->valueOptions);
    args.Check(command->flags, command->positionals);
    return command->run(args);
  } catch (const cli::UsageError& error) {
    throw CommandUsageError{error, command->usage};
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.empty() || words[0] == "--help" || words[0] == "-h") {
    std::cout << cli::UsageText();
    return words.empty() ? 2 : 0;
  }
  try {
    return Run(words);
  } catch (const cli::SquareSizeError& error) {
    std::cerr << EscapeControls(velmora::ReportText(error.what())) << '\n' << cli::SquareSizeError::kSizes << '\n';
    return 1;
  } catch (const velmora::Error& error) {
    std::cerr << EscapeControls(velmora::ReportText(error.what())) << '\n';
    return 1;
  } catch (const CommandUsageError& error) {
    std::cerr << "velmora-cli: " << EscapeControls(error.error.what) << "\n\nUsage:\n" << error.usage;
    return 2;
  } catch (const cli::UsageError& error) {
    std::cerr << "velmora-cli: " << EscapeControls(error.what) << "\n\n" << cli::UsageText();
    return 2;
  }
}
