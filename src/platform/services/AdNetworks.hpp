#pragma once

#include "platform/services/Settings.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace drovix {

// What an ad network raises when a call cannot be served (no id, not initialised, a destroyed banner).
class AdError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class ShowResult { Finished, Skipped, Failed };
const char* toString(ShowResult r);
// "finished", "skipped" or "failed"; anything else throws std::invalid_argument.
ShowResult showResultFrom(const std::string& text);

// Targeting of a display-ad request; the game asks with none.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

struct AdSize {
    int width = 320;
    int height = 50;
};
enum class BannerPosition { Top, Bottom };

class Banner {
  public:
    virtual ~Banner() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    // The banner's "ad loaded" event.
    std::function<void()> onAdLoaded;
};

class Interstitial {
  public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// Banners and interstitials.
class DisplayAdNetwork {
  public:
    virtual ~DisplayAdNetwork() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<Banner> createBanner(const std::string& unitId, AdSize size,
                                                 BannerPosition position) = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
};

// Full-screen videos: a default placement, and named placements that report how the video ended.
class VideoAdNetwork {
  public:
    using ResultCallback = std::function<void(ShowResult)>;
    virtual ~VideoAdNetwork() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    // Whether the default placement has a video ready.
    virtual bool isReady() const = 0;
    // The default placement, without a callback.
    virtual void show() = 0;
    // `onResult` runs at most once, however often the network answers.
    void show(const std::string& placement, ResultCallback onResult);

  protected:
    virtual void showPlacement(const std::string& placement, ResultCallback onResult) = 0;
};

// Where the ads of the in-game networks come from and how they leave the screen: the automation's
// script, or the desktop's simulation.
class AdSource {
  public:
    enum class Format { Banner, Interstitial, Video };
    // Tells a loading ad whether one is available, now or later, any number of times; it answers false
    // once it no longer listens, and is then dropped.
    using Report = std::function<bool(bool available)>;
    using Closed = std::function<void(ShowResult)>;

    virtual ~AdSource() = default;
    virtual void load(Format format, Report report) = 0;
    // A full-screen ad goes up; `closed` runs when it has left the screen.
    virtual void present(Format format, const std::string& placement, Closed closed) = 0;
    // Whether a loaded banner is on screen.
    virtual void setBannerVisible(bool /*visible*/) {}
};

// The "ads" section of the settings file: ids of both networks, test mode, and how the desktop's
// simulated networks fill.
struct AdSettings {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string gameId;
    bool testMode = false;
    double fillRate = 0.0;
    double loadSeconds = 0.0;

    // Throws a SettingsError naming the file and the first missing or empty key.
    static AdSettings read(const Settings& settings);
};

} // namespace drovix
