#pragma once

#include "platform/core/Component.hpp"

#include <string>

namespace drovix {

struct AD_IDSFlags {
    bool once = false;
};

// The ad ids as scene data, for whoever edits the scene; the game reads them from the manager. Only
// the first one of the run stays.
class AD_IDS : public Component {
  public:
    std::string videoID;
    std::string adsBannerID;
    std::string adsInterID;

    void awake() override;
    void start() override;
};

} // namespace drovix
