#pragma once

#include "platform/core/Component.hpp"
#include "race/References.hpp"

#include <string>

namespace drovix {

// The share button: hands `link` to the platform's share sheet, or shows the no-internet panel.
class ShareNetwork : public Component, public RequiresReferences {
  public:
    std::string Click = "click"; // played on the AudioSource of its object
    GameObject* InternetAvaliability = nullptr;
    std::string link;

    void shareText();
    void requireReferences() const override;
};

} // namespace drovix
