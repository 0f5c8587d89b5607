#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

class ScoreValue_Updater;
class Text;

// The result board: splits the race reward into position, distance, time and drift points, shows each
// part and three times each part as score, and credits points as coins and the score to the career.
// A board never takes anything away: a negative total (a tiny reward) credits and shows 0.
class ScoreCheck : public Component {
  public:
    enum class Layout { Check1, Check2, Check3 };
    struct Split {
        int position, distance, time, drift;
        int total() const { return position + distance + time + drift; }
    };
    // The parts of reward `T` in `layout` with the drawn number `b`.
    static Split split(Layout layout, int T, int b);
    // The range b is drawn from, [low, high).
    static std::pair<int, int> drawRange(Layout layout);

    ScoreValue_Updater* Reward = nullptr; // the race reward object
    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    int TotalAmount = 0;
    int check_PositionPoints = 0;
    int check_Distance_Points = 0;
    int check_Drift_Points = 0;
    int check_Time_Points = 0;
    int Total = 0;
    int Total_ScoreCount = 0;
    Text* Position_Points = nullptr;
    Text* Distance_Points = nullptr;
    Text* Drift_Points = nullptr;
    Text* Time_Points = nullptr;
    Text* Position_Score = nullptr;
    Text* Distance_Score = nullptr;
    Text* Drift_Score = nullptr;
    Text* Time_Score = nullptr;
    Text* Total_Points = nullptr;
    Text* Total_Score = nullptr;

    void start() override;

  private:
    void show(Layout layout);
};

} // namespace drovix
