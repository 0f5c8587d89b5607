#pragma once

#include "platform/core/Component.hpp"

#include <string>

namespace drovix {

// Promotes another app of ours: opens it when it is installed, or its store page.
class Ads : public Component {
  public:
    std::string PackageName;
    std::string Link;

    // Does nothing when the app is not installed.
    void StartPackage(const std::string& package);
    bool CheckAppInstallation(const std::string& bundleId);
    void Play_Button();
};

} // namespace drovix
