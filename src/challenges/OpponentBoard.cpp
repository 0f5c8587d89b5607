/*
 * Fills a level's opponent board with one of several fixed sets of names and times, moving to the
 * next set on each entry. The position in the rotation lives in the store under the board's
 * counter key, so boards with the same key advance together. The tables below hold the sets, each
 * with its times running from fastest to slowest.
 */
#include "challenges/OpponentBoard.hpp"

#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include <algorithm>

namespace drovix {

int OpponentBoard::rotate(Store& store, const std::vector<Text*>& names,
                          const std::vector<Text*>& times) const {
    const int n = store.addInt(counter, 1);
    // The counter is one-based: with three variants, 1 to 3 pick elements 0 to 2. Anything else
    // leaves before the removal below, so the counter is not reset here.
    if (n < 1 || n > static_cast<int>(variants.size())) return 0;
    const auto& rows = variants[static_cast<std::size_t>(n - 1)];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // at() throws std::out_of_range if the scene supplies fewer texts than the variant has
        // rows.
        names.at(i)->text = rows[i].name;
        // A names-only row never touches `times`, so that vector may be empty for such a board.
        if (!rows[i].time.empty()) times.at(i)->text = rows[i].time;
    }
    if (n == static_cast<int>(variants.size())) store.remove(counter);
    return n;
}

// Gives the length of the longest variant, or 0 for a board without variants; kChallenge4Board
// gives 5.
std::size_t OpponentBoard::rows() const {
    std::size_t most = 0;
    for (const auto& v : variants)
        most = std::max(most, v.size());
    return most;
}

const OpponentBoard kChallenge_1Board{"Challenge_1",
                                      {
                                          {{"Antonio", "01:09"}, {"Dave", "01:14"}, {"john", "01:18"}},
                                          {{"Steeve", "01:13"}, {"Jack", "01:17"}, {"Lisa", "01:23"}},
                                          {{"Sasha", "01:17"}, {"Jacob", "01:18"}, {"Robin", "01:22"}},
                                      }};

const OpponentBoard kChallenge_2Board{
    "Challenge_2",
    {
        {{"Jacob", "01:29"}, {"Dave", "01:34"}, {"Antonio", "01:38"}, {"john", "01:40"}},
        {{"Jacob", "01:39"}, {"Lisa", "01:44"}, {"Steeve", "01:48"}, {"Jack", "01:49"}},
        {{"Sasha", "01:35"}, {"Jacob", "01:40"}, {"Robin", "01:43"}, {"Steeve", "01:45"}},
        {{"Lisa", "01:41"}, {"Sasha", "01:44"}, {"Jacob", "01:50"}, {"Robin", "01:52"}},
    }};

const OpponentBoard kChallenge3Board{"Challenge_3",
                                     {
                                         {{"Antonio", "01:38"}, {"john", "01:40"}},
                                         {{"Lisa", "01:40"}, {"Steeve", "01:44"}},
                                         {{"Sasha", "01:48"}, {"Jacob", "01:50"}},
                                     }};

const OpponentBoard kChallenge4Board{"Challenge_4",
                                     {
                                         {{"Antonio"}, {"Dave"}, {"john"}, {"Steeve"}, {"Lisa"}},
                                         {{"Steeve"}, {"Jack"}, {"Lisa"}, {"Dave"}, {"john"}},
                                         {{"Sasha"}, {"Jacob"}, {"Robin"}, {"Lisa"}, {"Antonio"}},
                                     }};

// Same names as kChallenge_2Board with one minute added to each time. Both boards use one counter
// and must keep the same number of variants: with three here, a count of 3 saved by the other
// board would become 4, write nothing and miss the reset.
const OpponentBoard kChallenge6Board{
    "Challenge_2",
    {
        {{"Jacob", "02:29"}, {"Dave", "02:34"}, {"Antonio", "02:38"}, {"john", "02:40"}},
        {{"Jacob", "02:39"}, {"Lisa", "02:44"}, {"Steeve", "02:48"}, {"Jack", "02:49"}},
        {{"Sasha", "02:35"}, {"Jacob", "02:40"}, {"Robin", "02:43"}, {"Steeve", "02:45"}},
        {{"Lisa", "02:41"}, {"Sasha", "02:44"}, {"Jacob", "02:50"}, {"Robin", "02:52"}},
    }};

const OpponentBoard kChallenge7Board{
    "Challenge_7",
    {
        {{"Antonio", "02:19"}, {"Dave", "02:24"}, {"john", "02:28"}, {"Steeve", "02:30"}, {"Lisa", "02:32"}},
        {{"Steeve", "02:27"}, {"Jack", "02:29"}, {"Lisa", "02:31"}, {"Dave", "02:35"}, {"john", "02:37"}},
        {{"Sasha", "02:39"}, {"Jacob", "02:41"}, {"Robin", "02:43"}, {"Lisa", "02:44"}, {"Antonio", "02:47"}},
    }};

} // namespace drovix
