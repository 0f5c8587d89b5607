#pragma once

#include "platform/services/AdNetworks.hpp"

#include <array>
#include <optional>
#include <vector>

namespace drovix {

// Ads whose coming and going the test or the script decides (`ads video ready`, `ads banner loads`,
// `ads video result finished`). Until told, nothing loads and a video on screen stays there.
class ScriptedAds : public AdSource {
  public:
    void load(Format format, Report report) override;
    void present(Format format, const std::string& placement, Closed closed) override;

    // Whether ads of the format are available: loading ones are told at once, and later loads too.
    void setAvailable(Format format, bool available);
    // The video on screen ends with `result`; with none on screen, the next one ends so when it is shown.
    void endVideo(ShowResult result);
    bool videoOnScreen() const { return static_cast<bool>(videoClosed_); }

  private:
    struct Slot {
        std::optional<bool> available;
        std::vector<Report> listening;
    };
    Slot& slot(Format format) { return slots_[static_cast<std::size_t>(format)]; }

    std::array<Slot, 3> slots_;
    Closed videoClosed_;
    std::optional<ShowResult> nextResult_;
};

} // namespace drovix
