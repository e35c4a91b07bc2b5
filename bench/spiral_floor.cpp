// The floor of `velmora-cli spiral SIZE`: the same bytes from the plainest C++, the
// closed form of the spiral written row by row. Usage: spiral_floor SIZE

#include <algorithm>
#include <charconv>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const long long size = std::atoll(argv[1]);
  std::string line;
  for (long long row = 0; row < size; ++row) {
    line.clear();
    for (long long col = 0; col < size; ++col) {
      char digits[20];
      line.append(digits, std::to_chars(digits, digits + sizeof digits, SpiralNumber(col - size / 2, row - size / 2)).ptr);
      line += col + 1 < size ? '\t' : '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
