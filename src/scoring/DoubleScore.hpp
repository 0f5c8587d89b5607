#pragma once

#include "platform/core/Component.hpp"
#include "platform/services/AdNetworks.hpp"

#include <string>

namespace drovix {

class Text;

// Doubles the race's score for a rewarded video watched to the end, once per result board.
class DoubleScore : public Component {
  public:
    static constexpr float kNoticeFor = 1.9f;
    static constexpr float kPayAfter = 0.1f;

    Text* Total_Score = nullptr;
    GameObject* Double_Score = nullptr;
    GameObject* AdnotAvailable = nullptr;
    bool check = false;

    void ScoreDouble();
    void ShowAD(const std::string& zone);
    void dis();
    void AdCallbackhanler(ShowResult result);
    void T1();
};

} // namespace drovix
