#pragma once

#include <string_view>
#include <vector>

namespace drovix {

class Store;
class Text;

// One row of an opponent board; a board of names only leaves `time` empty.
struct BoardRow {
    std::string_view name;
    std::string_view time = {};
};

// The texts an entry writes into a level's opponent board, in variants that take turns through a saved
// counter. Several controllers may share one counter, and so one rotation.
struct OpponentBoard {
    const char* counter;
    std::vector<std::vector<BoardRow>> variants;

    // Advances the counter and writes the variant it names from element 0; after the last variant the
    // counter is deleted so that the next entry starts over. A counter naming no variant (written
    // elsewhere) writes nothing and keeps growing. Returns the variant written, 0 for none.
    int rotate(Store& store, const std::vector<Text*>& names, const std::vector<Text*>& times) const;

    std::size_t rows() const;
};

extern const OpponentBoard kChallenge_1Board; // level 1
extern const OpponentBoard kChallenge_2Board; // levels 2, 12
extern const OpponentBoard kChallenge3Board;  // levels 3, 9, 13, 15
extern const OpponentBoard kChallenge4Board;  // levels 4, 8, 11: names only
extern const OpponentBoard kChallenge6Board;  // levels 6, 14, on the counter of levels 2 and 12
extern const OpponentBoard kChallenge7Board;  // level 7

} // namespace drovix
