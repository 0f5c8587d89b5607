#pragma once

#include "platform/services/AdNetworks.hpp"

#include <memory>
#include <string>

namespace drovix {

class EventLog;

// The two ad networks as the game runs them itself, over an AdSource (the automation's script or the
// desktop's simulation). Every call and every outcome is written to the event log as an "ad" event.
class LocalDisplayAds : public DisplayAdNetwork {
  public:
    LocalDisplayAds(EventLog& log, AdSource& source) : log_(log), source_(source) {}
    void initialize(const std::string& appId) override;
    std::shared_ptr<Banner> createBanner(const std::string& unitId, AdSize size,
                                         BannerPosition position) override;
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;

  private:
    void require(const std::string& unitId, const char* what) const;

    EventLog& log_;
    AdSource& source_;
    bool initialized_ = false;
};

class LocalVideoAds : public VideoAdNetwork {
  public:
    LocalVideoAds(EventLog& log, AdSource& source);
    ~LocalVideoAds() override;
    using VideoAdNetwork::show;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady() const override;
    void show() override;

  protected:
    void showPlacement(const std::string& placement, ResultCallback onResult) override;

  private:
    struct State;
    std::shared_ptr<State> state_; // shared with the answers the source still holds
};

} // namespace drovix
