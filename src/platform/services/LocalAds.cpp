/*
 * Implements the display and video ad networks on top of an AdSource and logs their calls and
 * outcomes as "ad" events. A load hands the source a callback that holds its ad only weakly and
 * returns false once the answer is no longer wanted. Banners and interstitials keep their own
 * state, while the videos of all placements share one State with a single ready video. After a
 * video closes, the next one is loaded at once.
 */
#include "platform/services/LocalAds.hpp"

#include "platform/core/EventLog.hpp"

namespace drovix {

namespace {

using Format = AdSource::Format;

// Takes the fields by value and adds the two common ones, so "network" and "op" overwrite entries
// of the same name.
void writeAd(EventLog& log, const char* network, const char* op,
             nlohmann::json fields = nlohmann::json::object()) {
    fields["network"] = network;
    fields["op"] = op;
    log.write("ad", std::move(fields));
}

// Must be owned by a shared_ptr, as createBanner() does, because load() relies on
// weak_from_this(). After destroy(), load, show and hide throw.
class LocalBanner : public Banner, public std::enable_shared_from_this<LocalBanner> {
  public:
    LocalBanner(EventLog& log, AdSource& source, std::string unit)
        : log_(log), source_(source), unit_(std::move(unit)) {}

    void load(const AdRequest&) override {
        require("load");
        write("banner_load");
        // The weak pointer lets the banner die while a load is pending; the answer then finds
        // nothing to lock and returns false.
        source_.load(Format::Banner, [weak = weak_from_this()](bool available) {
            const auto self = weak.lock();
            if (!self || self->destroyed_) return false;
            self->loaded(available);
            return true;
        });
    }
    void show() override {
        require("show");
        shown_ = true;
        write("banner_show");
        // Showing before the ad has loaded only records the wish: the source is told false here,
        // and loaded() turns the banner on when an ad arrives.
        source_.setBannerVisible(loaded_);
    }
    void hide() override {
        require("hide");
        shown_ = false;
        write("banner_hide");
        source_.setBannerVisible(false);
    }
    void destroy() override {
        // There is no require() here, so destroying twice is allowed; the second call only writes
        // the log entry.
        write("banner_destroy");
        if (shown_) source_.setBannerVisible(false);
        destroyed_ = true;
        shown_ = false;
    }

  private:
    void require(const char* op) const {
        if (destroyed_)
            throw AdError(std::string("banner ") + op + ": the banner " + unit_ + " was destroyed");
    }
    void write(const char* op, nlohmann::json fields = nlohmann::json::object()) const {
        fields["unit"] = unit_;
        writeAd(log_, "display", op, std::move(fields));
    }
    void loaded(bool available) {
        // The state is updated before onAdLoaded runs, so a show() from inside that callback
        // already sees the banner as loaded. A later answer of false takes a shown banner off the
        // screen again.
        loaded_ = available;
        write(available ? "banner_loaded" : "banner_failed");
        if (shown_) source_.setBannerVisible(available);
        if (available && onAdLoaded) onAdLoaded();
    }

    EventLog& log_;
    AdSource& source_;
    std::string unit_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

// Good for one showing: once shown_ is set it is never cleared, so isLoaded() stays false and
// another ad needs a new object.
class LocalInterstitial : public Interstitial, public std::enable_shared_from_this<LocalInterstitial> {
  public:
    LocalInterstitial(EventLog& log, AdSource& source, std::string unit)
        : log_(log), source_(source), unit_(std::move(unit)) {}

    void load(const AdRequest&) override {
        write("interstitial_load");
        source_.load(Format::Interstitial, [weak = weak_from_this()](bool available) {
            const auto self = weak.lock();
            if (!self || self->shown_) return false;
            // Only changes are logged. As loaded_ starts false, the answers false, true, true,
            // false write just "loaded" and then "unloaded".
            if (self->loaded_ != available)
                self->write(available ? "interstitial_loaded" : "interstitial_unloaded");
            self->loaded_ = available;
            return true;
        });
    }
    bool isLoaded() const override {
        const bool loaded = loaded_ && !shown_;
        write("interstitial_is_loaded", {{"result", loaded}});
        return loaded;
    }
    void show() override {
        if (!loaded_ || shown_) {
            write("interstitial_show", {{"result", "not loaded"}});
            return;
        }
        // Set before present(), since a source may run the callback before present() returns.
        shown_ = true;
        write("interstitial_show", {{"result", "shown"}});
        // Captures the log and a copy of the unit instead of this, so closing can still be logged
        // after the interstitial is gone. The log itself must outlive the ad.
        source_.present(Format::Interstitial, unit_, [&log = log_, unit = unit_](ShowResult) {
            writeAd(log, "display", "interstitial_closed", {{"unit", unit}});
        });
    }

  private:
    void write(const char* op, nlohmann::json fields = nlohmann::json::object()) const {
        fields["unit"] = unit_;
        writeAd(log_, "display", op, std::move(fields));
    }

    EventLog& log_;
    AdSource& source_;
    std::string unit_;
    bool loaded_ = false;
    bool shown_ = false;
};

} // namespace

// Checks initialisation first, so an empty id before initialize() is reported as the missing
// initialisation.
void LocalDisplayAds::require(const std::string& unitId, const char* what) const {
    if (!initialized_) throw AdError(std::string("display network: ") + what + " before initialisation");
    if (unitId.empty()) throw AdError(std::string("display network: ") + what + " with an empty unit id");
}

void LocalDisplayAds::initialize(const std::string& appId) {
    if (appId.empty()) throw AdError("display network: initialisation with an empty app id");
    writeAd(log_, "display", "initialize", {{"app_id", appId}});
    // Set only after the id has passed the check, so a failed initialisation leaves the network
    // unusable. Repeating the call is allowed and is logged again.
    initialized_ = true;
}

std::shared_ptr<Banner> LocalDisplayAds::createBanner(const std::string& unitId, AdSize size,
                                                      BannerPosition position) {
    require(unitId, "banner");
    writeAd(log_, "display", "banner_create",
            {{"unit", unitId},
             {"size", std::to_string(size.width) + "x" + std::to_string(size.height)},
             {"position", position == BannerPosition::Top ? "top" : "bottom"}});
    return std::make_shared<LocalBanner>(log_, source_, unitId);
}

std::shared_ptr<Interstitial> LocalDisplayAds::createInterstitial(const std::string& unitId) {
    require(unitId, "interstitial");
    writeAd(log_, "display", "interstitial_create", {{"unit", unitId}});
    return std::make_shared<LocalInterstitial>(log_, source_, unitId);
}

// Everything the answers of the source may touch after the network is gone.
struct LocalVideoAds::State : std::enable_shared_from_this<State> {
    EventLog& log;
    AdSource& source;
    bool initialized = false;
    bool ready = false;
    bool showing = false;
    int generation = 0; // of the default placement's load; answers to older loads are stale

    State(EventLog& l, AdSource& s) : log(l), source(s) {}

    void loadNext() {
        // Each load gets its own number. If load 1 is still answering when load 2 starts,
        // generation is 2, so the answer carrying 1 returns false and cannot change ready.
        const int mine = ++generation;
        source.load(Format::Video, [weak = weak_from_this(), mine](bool available) {
            const auto self = weak.lock();
            if (!self || self->generation != mine) return false;
            if (self->ready != available) writeAd(self->log, "video", available ? "ready" : "unready");
            self->ready = available;
            return true;
        });
    }

    void present(const std::string& placement, ResultCallback onResult) {
        // A refused show answers Failed at once and leaves the flags alone, so a video already on
        // screen is not disturbed. The logged reason is the first that applies: not initialised,
        // busy, not ready.
        if (!initialized || !ready || showing) {
            writeAd(log, "video", "show",
                    {{"placement", placement},
                     {"result", !initialized ? "not initialised"
                                : showing    ? "busy"
                                             : "not ready"}});
            if (onResult) onResult(ShowResult::Failed);
            return;
        }
        // Both flags change before source.present(), which may answer immediately, as AdCards does
        // when a card is already up. Setting showing afterwards would undo the callback's reset
        // and leave each later show "busy".
        ready = false;
        showing = true;
        writeAd(log, "video", "show", {{"placement", placement}, {"result", "shown"}});
        source.present(
            Format::Video, placement,
            [weak = weak_from_this(), &l = log, placement, onResult = std::move(onResult)](ShowResult r) {
                // Uses the captured log reference because the State may already be gone, and the
                // result is still logged and passed on in that case.
                writeAd(l, "video", "result", {{"placement", placement}, {"result", toString(r)}});
                // Clearing showing here means that a repeated answer does not start a second load.
                // The flag is cleared and the load requested before onResult runs, so onResult
                // finds the network no longer busy.
                if (const auto self = weak.lock(); self && self->showing) {
                    self->showing = false;
                    self->loadNext();
                }
                if (onResult) onResult(r);
            });
    }
};

LocalVideoAds::LocalVideoAds(EventLog& log, AdSource& source)
    : state_(std::make_shared<State>(log, source)) {}

LocalVideoAds::~LocalVideoAds() = default;

void LocalVideoAds::initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) throw AdError("video network: initialisation with an empty game id");
    // Only the first call starts a load. Another loadNext() would raise the generation and make
    // the answers to the current load stale.
    const bool again = state_->initialized;
    writeAd(
        state_->log, "video", "initialize",
        {{"game_id", gameId}, {"test", testMode}, {"result", again ? "already initialised" : "initialised"}});
    if (again) return;
    state_->initialized = true;
    state_->loadNext();
}

bool LocalVideoAds::isReady() const {
    // Also false while a video is showing, until the load that follows it has been answered.
    const bool ready = state_->initialized && state_->ready;
    writeAd(state_->log, "video", "is_ready", {{"result", ready}});
    return ready;
}

// "default" is only the name logged and passed on: readiness is shared, so showing a named
// placement uses up the same video. The null callback is allowed because present() tests it before
// calling.
void LocalVideoAds::show() { state_->present("default", nullptr); }

void LocalVideoAds::showPlacement(const std::string& placement, ResultCallback onResult) {
    state_->present(placement, std::move(onResult));
}

} // namespace drovix
