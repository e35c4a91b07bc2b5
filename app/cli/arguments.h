#pragma once
// The words of a command line after the command's name: positional arguments and
// --options, some of which take the word after them as their value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A command line that does not say what to do; the usage follows its report.
struct UsageError {
  std::string what;
};

// The command's words after its name, read with the options that take a value.
class Arguments {
 public:
  Arguments(std::vector<std::string_view> words, std::vector<std::string_view> valueOptions)
      : words_(std::move(words)), valueOptions_(std::move(valueOptions)) {}

  // Raises a UsageError for an option that is neither a flag nor one that takes a value,
  // an option whose value is missing, and a word past the most positionals.
  void Check(const std::vector<std::string_view>& flags, std::size_t mostPositionals) const;

  // The index-th word that is neither an option nor an option's value; a UsageError
  // where there is none.
  std::string_view Positional(std::size_t index) const;
  // The same, or nothing where there is none (an argument that may be left out).
  std::optional<std::string_view> OptionalPositional(std::size_t index) const;
  bool Flag(std::string_view name) const;
  // Every value of an option given more than once, and the last of them.
  std::vector<std::string_view> Values(std::string_view name) const;
  std::optional<std::string_view> Value(std::string_view name) const;

 private:
  bool TakesValue(std::string_view word) const;
  std::vector<std::string_view> words_;
  std::vector<std::string_view> valueOptions_;
};

}  // namespace cli
