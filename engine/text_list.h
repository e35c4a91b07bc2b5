#pragma once
// The items of a list typed with a separator between them ("0,90,180"): every item, empty
// ones included, so that a reader can refuse "0,,90" by the item it cannot read.

#include <string_view>
#include <vector>

namespace velmora {

inline std::vector<std::string_view> ListItems(std::string_view list, char separator = ',') {
  std::vector<std::string_view> items;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(separator, start);
    if (end == std::string_view::npos) end = list.size();
    items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

}  // namespace velmora
