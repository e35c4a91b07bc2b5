#include "engine/pivots.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/error.h"

namespace velmora {

namespace {

constexpr std::string_view kRuleForms = "bars:L,R, zigzag:P%, zigzag:X or swing:N";

[[noreturn]] void Refuse(std::string_view text) {
  throw Error("'" + std::string(text.substr(0, 40)) + "' is not a pivot rule: " + std::string(kRuleForms));
}

// Takes bare digits only, so a sign, a space or a second comma gives nullopt. Six characters at
// most keep the value at 999999 or less, well inside an int, before the range test; "0012" reads
// as 12.
std::optional<int> WindowOf(std::string_view text, int least) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < least || value > kLongestPivotWindow) return std::nullopt;
  return value;
}

// A reversal above 0: decimals (at most 12) or ticks ("0-16", "0-08+"), as a ratio of points.
bool ReadAmount(std::string_view text, bool ticksAllowed, PivotRule& rule) {
  std::int64_t numerator = 0, denominator = 1;
  const std::size_t dash = text.find('-', 1);
  if (ticksAllowed && dash != std::string_view::npos) {
    const std::string_view points = text.substr(0, dash), ticks = text.substr(dash + 1);
    if (points.empty() || points.size() > 12 || (ticks.size() != 2 && ticks.size() != 3)) return false;
    for (char c : points) {
      if (c < '0' || c > '9') return false;
      numerator = numerator * 10 + (c - '0');
    }
    if (ticks[0] < '0' || ticks[0] > '9' || ticks[1] < '0' || ticks[1] > '9') return false;
    const int thirtySeconds = (ticks[0] - '0') * 10 + (ticks[1] - '0');
    int quarter = 0;  // 128ths beyond the 32nds, written 0, 2, + or 6
    if (ticks.size() == 3) {
      const std::size_t at = std::string_view("02+6").find(ticks[2]);
      if (at == std::string_view::npos) return false;
      quarter = static_cast<int>(at);
    }
    if (thirtySeconds > 31) return false;
    // The place in "02+6" is the count of 128ths, so "0-08+" gives 0 x 128 + 8 x 4 + 2 = 34, a
    // reversal of 34/128 of a point.
    numerator = numerator * 128 + thirtySeconds * 4 + quarter;
    denominator = 128;
  } else {
    bool point = false, digit = false;
    int decimals = 0;
    for (char c : text) {
      if (c == '.' && !point) {
        point = true;
      } else if (c >= '0' && c <= '9') {
        digit = true;
        // Tested before the digit is added, this holds the numerator to 15 digits and the
        // denominator to 10^12, which the 64-bit factors of PercentReversal rely on. "0.0050" ends
        // as 50/10000.
        if (numerator > 99'999'999'999'999 || (point && ++decimals > 12)) return false;
        numerator = numerator * 10 + (c - '0');
        if (point) denominator *= 10;
      } else {
        return false;
      }
    }
    if (!digit) return false;
  }
  if (numerator <= 0) return false;
  rule.numerator = numerator;
  rule.denominator = denominator;
  rule.amount = std::string(text);
  return true;
}

Pivot PivotAt(const std::vector<Bar>& bars, std::size_t bar, bool high, bool confirmed) {
  return {bar, high, confirmed, high ? bars[bar].High() : bars[bar].Low()};
}

// The extremes of runs of w values (van Herk and Gil-Werman): in blocks of w, the extreme
// so far from each block's start and to each block's end, so that a run, which spans the
// end of one block and the start of the next, has its extreme in two lookups whatever w.
class RunExtremes {
 public:
  RunExtremes(std::size_t n, std::size_t w) : w_(w), fromStart_(n), toEnd_(n) {}
  template <typename Better>
  void Of(const std::vector<std::int64_t>& values, Better better) {
    const std::size_t n = values.size();
    for (std::size_t start = 0; start < n; start += w_) {
      const std::size_t end = std::min(start + w_, n);
      fromStart_[start] = values[start];
      for (std::size_t j = start + 1; j < end; ++j) fromStart_[j] = better(fromStart_[j - 1], values[j]);
      toEnd_[end - 1] = values[end - 1];
      for (std::size_t j = end - 1; j-- > start;) toEnd_[j] = better(toEnd_[j + 1], values[j]);
    }
  }
  // The extreme of values[k .. k + w - 1].
  template <typename Better>
  std::int64_t From(std::size_t k, Better better) const { return better(toEnd_[k], fromStart_[k + w_ - 1]); }

 private:
  std::size_t w_;
  std::vector<std::int64_t> fromStart_, toEnd_;
};

// Windows up to this many bars are checked bar by bar; longer ones by their runs'
// extremes, linear in the bars whatever the window.
constexpr int kShortWindows = 48;  // where the two cost alike on a million bars

// Each bar against the extremes of the L bars before it and the R after it: the highs,
// then the lows in the same memory, the pivots of a bar in the order high, low.
std::vector<Pivot> LongWindowPivots(const std::vector<Bar>& bars, int left, int right) {
  const auto l = static_cast<std::size_t>(left), r = static_cast<std::size_t>(right), n = bars.size();
  if (l + r >= n) return {};
  std::vector<std::int64_t> values(n);
  RunExtremes before(n, l), after(n, r);
  std::vector<char> kinds(n, 0);  // bit 1 a high, bit 2 a low
  const auto mark = [&](auto price, auto better, auto beats, char bit) {
    for (std::size_t i = 0; i < n; ++i) values[i] = price(bars[i]);
    before.Of(values, better);
    after.Of(values, better);
    for (std::size_t i = l; i + r < n; ++i)
      if (beats(values[i], before.From(i - l, better)) && !beats(after.From(i + 1, better), values[i])) kinds[i] |= bit;
  };
  mark([](const Bar& bar) { return bar.High(); }, [](std::int64_t a, std::int64_t b) { return std::max(a, b); },
       std::greater<>(), 1);
  mark([](const Bar& bar) { return bar.Low(); }, [](std::int64_t a, std::int64_t b) { return std::min(a, b); },
       std::less<>(), 2);
  std::vector<Pivot> pivots;
  for (std::size_t i = l; i + r < n; ++i) {
    if (kinds[i] & 1) pivots.push_back({i, true, true, bars[i].High()});
    if (kinds[i] & 2) pivots.push_back({i, false, true, bars[i].Low()});
  }
  return pivots;
}

// Each bar checked against its whole window, both ways in one pass without branches, which
// the compiler vectorises: faster on the usual small windows than stopping early or than
// the runs' extremes; longer windows by those, linear in the bars.
std::vector<Pivot> BarsPivots(const PriceHistory& history, int left, int right) {
  const std::vector<Bar>& bars = history.bars;
  if (left + right > kShortWindows) return LongWindowPivots(bars, left, right);
  std::vector<Pivot> pivots;
  for (std::size_t i = static_cast<std::size_t>(left); i + static_cast<std::size_t>(right) < bars.size(); ++i) {
    const std::int64_t high = bars[i].High(), low = bars[i].Low();
    bool isHigh = true, isLow = true;
    for (std::size_t j = i - static_cast<std::size_t>(left); j < i; ++j)
      isHigh &= high > bars[j].High(), isLow &= low < bars[j].Low();
    for (std::size_t j = i + 1; j <= i + static_cast<std::size_t>(right); ++j)
      isHigh &= high >= bars[j].High(), isLow &= low <= bars[j].Low();
    if (isHigh) pivots.push_back({i, true, true, high});
    if (isLow) pivots.push_back({i, false, true, low});
  }
  return pivots;
}

// Whether a price has moved far enough from an extreme: up from a low, or down from a
// high. P% compares price x 100d with low x (100d + n) and high x (100d - n), for P = n/d,
// in 64-bit factors (d is at most 10^12) whose products the compiler widens in one step.
struct PercentReversal {
  std::int64_t scale, up, down;
  PercentReversal(const PivotRule& rule)
      : scale(rule.denominator * 100), up(scale + rule.numerator), down(scale - rule.numerator) {}
  bool UpFrom(std::int64_t low, std::int64_t price) const {
    return static_cast<__int128>(price) * scale >= static_cast<__int128>(low) * up;
  }
  bool DownFrom(std::int64_t high, std::int64_t price) const {
    return static_cast<__int128>(price) * scale <= static_cast<__int128>(high) * down;
  }
};

// X = n/d points moved: (price - low) x d against n x grains a point.
struct AmountReversal {
  // With 10000 grains a point, 0.0050 (50/10000) gives an amount of 50 x 10000 = 500000 and a
  // scale of 10000, so a move of 50 grains just meets it. Multiplying both sides avoids a division
  // that would round.
  std::int64_t scale;
  __int128 amount;
  AmountReversal(const PivotRule& rule, std::int64_t grainsPerPoint)
      : scale(rule.denominator), amount(static_cast<__int128>(rule.numerator) * grainsPerPoint) {}
  bool UpFrom(std::int64_t low, std::int64_t price) const {
    return (static_cast<__int128>(price) - low) * scale >= amount;
  }
  bool DownFrom(std::int64_t high, std::int64_t price) const {
    return (static_cast<__int128>(high) - price) * scale >= amount;
  }
};

template <typename Reversal>
std::vector<Pivot> ZigZagPivots(const std::vector<Bar>& bars, const Reversal& reversal) {
  std::vector<Pivot> pivots;
  if (bars.empty()) return pivots;
  // Before the first reversal: the running highest high and lowest low.
  std::size_t highest = 0, lowest = 0, extreme = 0;
  int direction = 0;  // +1 in an up swing (extreme: its high), -1 in a down swing
  for (std::size_t i = 1; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    if (direction == 0) {
      // Here highest and lowest cover earlier bars only, so the opening reversal needs two bars.
      // The rise is tested first: a bar that moves far enough both ways opens an up swing.
      if (reversal.UpFrom(bars[lowest].Low(), bar.High())) {
        pivots.push_back(PivotAt(bars, lowest, false, true));
        direction = 1, extreme = i;
      } else if (reversal.DownFrom(bars[highest].High(), bar.Low())) {
        pivots.push_back(PivotAt(bars, highest, true, true));
        direction = -1, extreme = i;
      } else {
        if (bar.High() > bars[highest].High()) highest = i;
        if (bar.Low() < bars[lowest].Low()) lowest = i;
      }
    } else if (direction > 0) {
      // A new high moves the extreme before the low is tested, so one wide bar can extend a swing
      // and end it. With a reversal of 5, a high of 100 followed by a bar from 97 to 103 ends the
      // swing at 103 (103 - 97 = 6), though 97 is only 3 below 100.
      if (bar.High() > bars[extreme].High()) extreme = i;
      if (reversal.DownFrom(bars[extreme].High(), bar.Low())) {
        pivots.push_back(PivotAt(bars, extreme, true, true));
        // A bar between the extreme and this one with a low as deep would have reversed the swing
        // itself, so bar i has the lowest low of them and can start the down swing.
        direction = -1, extreme = i;
      }
    } else {
      if (bar.Low() < bars[extreme].Low()) extreme = i;
      if (reversal.UpFrom(bars[extreme].Low(), bar.High())) {
        pivots.push_back(PivotAt(bars, extreme, false, true));
        direction = 1, extreme = i;
      }
    }
  }
  if (direction != 0) pivots.push_back(PivotAt(bars, extreme, direction > 0, false));
  return pivots;
}

std::vector<Pivot> ZigZagPivots(const PriceHistory& history, const PivotRule& rule) {
  if (rule.percent) return ZigZagPivots(history.bars, PercentReversal(rule));
  return ZigZagPivots(history.bars, AmountReversal(rule, history.GrainsPerPoint()));
}

// The direction of bars[i] against the bar it is compared with: +1, -1, 0 for neither (an
// outside bar closing at its open, or with ",next" one no later bar leaves), or nullopt
// for an inside bar.
class SwingBars {
 public:
  SwingBars(const std::vector<Bar>& bars, bool outsideNext)
      : bars_(bars), outsideNext_(outsideNext), byNext_(outsideNext ? bars.size() : 0, kUnknown) {}

  std::optional<int> Direction(std::size_t i, std::size_t reference) {
    const bool higherHigh = bars_[i].High() > bars_[reference].High();
    const bool lowerLow = bars_[i].Low() < bars_[reference].Low();
    if (!higherHigh && !lowerLow) return std::nullopt;
    if (higherHigh != lowerLow) return higherHigh ? 1 : -1;
    return outsideNext_ ? ByNext(i) : CloseAgainstOpen(bars_[i]);
  }

 private:
  static constexpr signed char kUnknown = 2;
  static int CloseAgainstOpen(const Bar& bar) { return bar.Close() > bar.Open() ? 1 : bar.Close() < bar.Open() ? -1 : 0; }

  // An outside bar counts as the next bar that is not inside it counts; when that one is
  // outside it too, as the one after it counts, and so on. Each chain of outside bars is
  // followed once, over the inside bars the swing skips anyway, so that the whole file
  // costs one pass.
  int ByNext(std::size_t outside) {
    if (byNext_[outside] != kUnknown) return byNext_[outside];
    std::vector<std::size_t> chain{outside};
    int direction = 0;
    for (;;) {
      const Bar& bar = bars_[chain.back()];
      std::size_t next = chain.back() + 1;
      while (next < bars_.size() && bars_[next].High() <= bar.High() && bars_[next].Low() >= bar.Low()) ++next;
      if (next == bars_.size()) break;  // every later bar is inside: neither way
      const bool up = bars_[next].High() > bar.High(), down = bars_[next].Low() < bar.Low();
      if (up != down) {
        direction = up ? 1 : -1;
        break;
      }
      if (byNext_[next] != kUnknown) {
        direction = byNext_[next];
        break;
      }
      chain.push_back(next);
    }
    for (std::size_t bar : chain) byNext_[bar] = static_cast<signed char>(direction);
    return direction;
  }

  const std::vector<Bar>& bars_;
  bool outsideNext_;
  std::vector<signed char> byNext_;  // with ",next": each outside bar's direction once known
};

// A swing runs from the bar that turned it to the bar that turns it the other way, both
// included, and its pivot is its highest high (lowest low); before the first turn, the bars
// from the first. Tracked as running extremes, in one pass.
std::vector<Pivot> SwingPivots(const PriceHistory& history, const PivotRule& rule) {
  const std::vector<Bar>& bars = history.bars;
  std::vector<Pivot> pivots;
  if (bars.empty()) return pivots;
  SwingBars swing(bars, rule.outsideNext);
  std::size_t reference = 0, highest = 0, lowest = 0;
  int direction = 0, upRun = 0, downRun = 0;
  for (std::size_t i = 1; i < bars.size(); ++i) {
    if (bars[i].High() > bars[highest].High()) highest = i;
    if (bars[i].Low() < bars[lowest].Low()) lowest = i;
    const std::optional<int> move = swing.Direction(i, reference);
    if (!move) continue;
    reference = i;
    upRun = *move > 0 ? upRun + 1 : 0;
    downRun = *move < 0 ? downRun + 1 : 0;
    if (upRun >= rule.bars && direction != 1) {
      pivots.push_back(PivotAt(bars, lowest, false, true));
      direction = 1, highest = i;
    } else if (downRun >= rule.bars && direction != -1) {
      pivots.push_back(PivotAt(bars, highest, true, true));
      direction = -1, lowest = i;
    }
  }
  if (direction != 0) pivots.push_back(PivotAt(bars, direction > 0 ? highest : lowest, direction > 0, false));
  return pivots;
}

}  // namespace

PivotRule ReadPivotRule(std::string_view text) {
  PivotRule rule;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) Refuse(text);
  const std::string_view name = text.substr(0, colon), value = text.substr(colon + 1);
  if (name == "bars") {
    rule.kind = PivotRule::Kind::Bars;
    const std::size_t comma = value.find(',');
    const auto left = comma == std::string_view::npos ? std::nullopt : WindowOf(value.substr(0, comma), 1);
    const auto right = comma == std::string_view::npos ? std::nullopt : WindowOf(value.substr(comma + 1), 1);
    if (!left || !right) Refuse(text);
    rule.left = *left, rule.right = *right;
  } else if (name == "zigzag") {
    rule.kind = PivotRule::Kind::ZigZag;
    rule.percent = value.ends_with('%');
    if (!ReadAmount(rule.percent ? value.substr(0, value.size() - 1) : value, !rule.percent, rule)) Refuse(text);
    // A reversal of 100% or more never comes down from a high.
    if (rule.percent && rule.numerator >= 100 * rule.denominator) Refuse(text);
  } else if (name == "swing") {
    rule.kind = PivotRule::Kind::Swing;
    std::string_view count = value;
    if (count.ends_with(",next")) rule.outsideNext = true, count.remove_suffix(5);
    const auto bars = WindowOf(count, 1);
    if (!bars) Refuse(text);
    rule.bars = *bars;
  } else {
    Refuse(text);
  }
  return rule;
}

// A zigzag amount comes back as typed, since the ratio alone would lose its form, while window
// numbers are written afresh: "bars:02,3" returns as "bars:2,3".
std::string PivotRuleText(const PivotRule& rule) {
  switch (rule.kind) {
    case PivotRule::Kind::Bars: return "bars:" + std::to_string(rule.left) + "," + std::to_string(rule.right);
    case PivotRule::Kind::ZigZag: return "zigzag:" + rule.amount + (rule.percent ? "%" : "");
    case PivotRule::Kind::Swing: return "swing:" + std::to_string(rule.bars) + (rule.outsideNext ? ",next" : "");
  }
  return {};
}

// The windows must not be negative, since BarsPivots turns them into unsigned sizes; ReadPivotRule
// keeps them from 1 to 1000, and a rule filled by hand has to stay in that range too.
std::vector<Pivot> FindPivots(const PriceHistory& history, const PivotRule& rule) {
  std::vector<Pivot> pivots;
  switch (rule.kind) {
    case PivotRule::Kind::Bars: pivots = BarsPivots(history, rule.left, rule.right); break;
    case PivotRule::Kind::ZigZag: pivots = ZigZagPivots(history, rule); break;
    case PivotRule::Kind::Swing: pivots = SwingPivots(history, rule); break;
  }
  return pivots;
}

std::string PivotKindText(const Pivot& pivot) {
  return std::string(pivot.high ? "high" : "low") + (pivot.confirmed ? "" : "?");
}

// The pivot must come from this history, since its bar is used as an index without a range test.
std::string PivotPriceText(const PriceHistory& history, const Pivot& pivot) {
  return history.PriceText(history.bars[pivot.bar], PivotColumn(pivot));
}

}  // namespace velmora
