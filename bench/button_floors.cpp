#include "button_floors.h"

#include <algorithm>
#include <charconv>

namespace {

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// The proleptic Gregorian date of a day counted from 1 January 1970 (Howard Hinnant's
// civil_from_days).
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

}  // namespace

void FloorCentre(PlainSlot* slots, std::int32_t size, std::int64_t offset) {
  FillFromSpiral(slots, size, [offset](std::uint32_t n, char* out) { return std::to_chars(out, out + 15, n + offset).ptr; });
}

void FloorDates(PlainSlot* slots, std::int32_t size, std::int64_t firstDayNumber) {
  constexpr std::int64_t kJulianDayOf1970 = 2440588;
  FillFromSpiral(slots, size, [firstDayNumber](std::uint32_t n, char* out) {
    const Civil date = CivilFromDays(firstDayNumber + n - 1 - kJulianDayOf1970);
    out[0] = static_cast<char>('0' + date.month / 10);
    out[1] = static_cast<char>('0' + date.month % 10);
    out[2] = static_cast<char>('0' + date.day / 10);
    out[3] = static_cast<char>('0' + date.day % 10);
    char year[24];
    char* yearEnd = std::to_chars(year, year + sizeof year, date.year).ptr;
    return std::copy(std::min(year + 2, yearEnd), std::min(year + 4, yearEnd), out + 4);
  });
}

void FloorBonds(PlainSlot* slots, std::int32_t size, std::int64_t startCount) {
  FillOnEveryCore(size, [=](std::int32_t first, std::int32_t last) {
    const std::int64_t start = startCount;  // a local the bytes written cannot alias
    PlainSlot* const end = slots + static_cast<std::size_t>(last) * size;
    for (PlainSlot* slot = slots + static_cast<std::size_t>(first) * size; slot != end; ++slot) {
      const bool negative = slot->bytes[0] == '-';
      std::int64_t v = 0;
      std::from_chars(slot->bytes + negative, slot->bytes + slot->length, v);
      const std::int64_t count = (negative ? -v : v) + start - 1;
      const auto single = static_cast<std::int64_t>(static_cast<float>(count));
      const std::int64_t thirtySeconds = single % 32;
      char* out = std::to_chars(slot->bytes, slot->bytes + 15, static_cast<std::int32_t>(single / 32)).ptr;
      if (thirtySeconds < 10) *out++ = '0';
      out = std::to_chars(out, slot->bytes + 15, thirtySeconds).ptr;
      slot->length = static_cast<std::uint8_t>(out - slot->bytes);
    }
  });
}

void FloorPrices(PlainSlot* slots, std::int32_t size) {
  FillFromSpiral(slots, size, [](std::uint32_t n, char* out) {
    char digits[20];
    char* end = std::to_chars(digits, digits + sizeof digits, 10850 + n - 1).ptr;
    // 4 decimals: the digits before them, the point, then the last 4.
    out = std::copy(digits, end - 4, out);
    *out++ = '.';
    return std::copy(end - 4, end, out);
  });
}
