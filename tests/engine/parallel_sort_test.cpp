#include "engine/parallel_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace velmora {
namespace {

// Items of few keys, each carrying where it stood: sorted among the cores as one core's
// stable sort sorts them, whatever the number of runs (one, a few, more than the cores).
TEST(ParallelStableSort, SortsAsAStableSortDoes) {
  struct Item {
    int key = 0;
    std::string where;  // moved, as a row's text is
  };
  const auto less = [](const Item& a, const Item& b) { return a.key < b.key; };
  std::mt19937 random(7);
  for (const std::size_t count : {0, 1, 100, 4096 * 2 - 1, 4096 * 3 + 7, 200'003}) {
    std::vector<Item> items;
    std::uniform_int_distribution<int> key(0, 50);
    for (std::size_t i = 0; i < count; ++i) items.push_back({key(random), "item number " + std::to_string(i)});
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(), less);
    ParallelStableSort(items, less);
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(items[i].key, expected[i].key) << count << " at " << i;
      ASSERT_EQ(items[i].where, expected[i].where) << count << " at " << i;
    }
  }
}

}  // namespace
}  // namespace velmora
