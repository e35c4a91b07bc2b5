#include "app/cli/arguments.h"

#include <algorithm>

namespace cli {

std::optional<std::string_view> Arguments::OptionalPositional(std::size_t index) const {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (words_[i].starts_with("--")) {
      i += TakesValue(words_[i]) ? 1 : 0;
    } else if (seen++ == index) {
      return words_[i];
    }
  }
  return std::nullopt;
}

std::string_view Arguments::Positional(std::size_t index) const {
  if (const std::optional<std::string_view> word = OptionalPositional(index)) return *word;
  throw UsageError{"missing argument"};
}

void Arguments::Check(const std::vector<std::string_view>& flags, std::size_t mostPositionals) const {
  std::size_t positionals = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::string_view word = words_[i];
    if (TakesValue(word)) {
      if (++i == words_.size()) throw UsageError{std::string(word) + " needs a value"};
    } else if (word.starts_with("--")) {
      if (std::ranges::find(flags, word) == flags.end()) throw UsageError{"unknown option '" + std::string(word) + "'"};
    } else if (++positionals > mostPositionals) {
      throw UsageError{"'" + std::string(word) + "' is one word too many"};
    }
  }
}

bool Arguments::Flag(std::string_view name) const { return std::ranges::find(words_, name) != words_.end(); }

std::vector<std::string_view> Arguments::Values(std::string_view name) const {
  std::vector<std::string_view> values;
  for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
    if (words_[i] == name) values.push_back(words_[++i]);
  }
  return values;
}

std::optional<std::string_view> Arguments::Value(std::string_view name) const {
  const auto values = Values(name);
  if (values.empty()) return std::nullopt;
  return values.back();
}

bool Arguments::TakesValue(std::string_view word) const { return std::ranges::find(valueOptions_, word) != valueOptions_.end(); }

}  // namespace cli
