#pragma once

#include "platform/core/Component.hpp"

#include <string>
#include <vector>

namespace drovix {

// A rating dialog with good and bad feedback texts, the store page and a feedback mail.
class RateUsHandler : public Component {
  public:
    static constexpr const char* kTitle = "Drovix";

    std::vector<GameObject*> stars_;
    GameObject* no_btn = nullptr;
    GameObject* bad_text = nullptr;
    GameObject* good_text = nullptr;

    void start() override;
    // `count` is the star's index, 0..4.
    void StarsPressed(int count);
    void OnRateUs();
    void SendEmail();
    void NoBTn();
    void CancelRate();
    // Form encoding, with spaces as "%20" rather than "+", for a mail subject.
    static std::string MyEscapeURL(const std::string& url);
};

} // namespace drovix
