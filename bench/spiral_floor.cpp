// The floors of `velmora-cli spiral SIZE`, `velmora-cli dates SIZE 2000.0324` and
// `velmora-cli prices SIZE --start 1.0850 --increment 0.0001`: the same bytes from the
// plainest C++, each cell's number (or its label) worked out from the closed form of the
// spiral and written row by row. Usage: spiral_floor SIZE [dates|prices]

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long SpiralNumber(long long dx, long long dy) {
  const long long k = std::max(std::llabs(dx), std::llabs(dy));
  if (k == 0) return 1;
  const long long inner = (2 * k - 1) * (2 * k - 1);
  if (dx == -k && dy < k) return inner + k - dy;
  if (dy == -k) return inner + 3 * k + dx;
  if (dx == k) return inner + 5 * k + dy;
  return inner + 7 * k - dx;
}

char* NumberLabel(char* out, long long n) { return std::to_chars(out, out + 20, n).ptr; }

char* TwoDigits(char* out, unsigned value) {
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

// MMDDYY of the day n - 1 days after 24 March 2000: the third and fourth characters of
// the year's digits (the last two of a four-digit year).
char* DateLabel(char* out, long long n) {
  using namespace std::chrono;
  const year_month_day date{sys_days{year{2000} / March / 24} + days{n - 1}};
  out = TwoDigits(out, static_cast<unsigned>(date.month()));
  out = TwoDigits(out, static_cast<unsigned>(date.day()));
  char year[8];
  std::to_chars(year, year + sizeof year, static_cast<int>(date.year()));
  return std::copy(year + 2, year + 4, out);
}

// 1.0850 + 0.0001 x (n - 1), with its four decimals.
char* PriceLabel(char* out, long long n) {
  char digits[20];
  char* end = std::to_chars(digits, digits + sizeof digits, 10850 + n - 1).ptr;
  out = std::copy(digits, end - 4, out);
  *out++ = '.';
  return std::copy(end - 4, end, out);
}

// Each row whole, then written: the label inlined, as the plainest code would have it.
template <typename Label>
void PrintSquare(long long size, Label label) {
  std::string line;
  for (long long row = 0; row < size; ++row) {
    line.clear();
    for (long long col = 0; col < size; ++col) {
      char text[24];
      line.append(text, label(text, SpiralNumber(col - size / 2, row - size / 2)));
      line += col + 1 < size ? '\t' : '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const long long size = std::atoll(argv[1]);
  const std::string kind = argc == 3 ? argv[2] : "spiral";
  if (kind == "dates") {
    PrintSquare(size, DateLabel);
  } else if (kind == "prices") {
    PrintSquare(size, PriceLabel);
  } else {
    PrintSquare(size, NumberLabel);
  }
  return 0;
}
