/*
 * Holds ad callbacks until the matching answer is given. load queues reports per format and
 * setAvailable answers them. For a video, present and endVideo pair up in either order, the first
 * leaving its callback or result for the second.
 */
#include "platform/services/ScriptedAds.hpp"

#include <utility>

namespace drovix {

void ScriptedAds::load(Format format, Report report) {
    Slot& s = slot(format);
    // A report that returns true stays registered for later changes; false ends it.
    if (s.available && !report(*s.available)) return;
    s.listening.push_back(std::move(report));
}

void ScriptedAds::setAvailable(Format format, bool available) {
    Slot& s = slot(format);
    s.available = available;
    // A report may start a new load from inside (a video that reloads): tell the ones listening now.
    auto listening = std::exchange(s.listening, {});
    std::erase_if(listening, [available](const Report& report) { return !report(available); });
    // Reports still listening go ahead of those added during the calls, so the oldest stay first.
    s.listening.insert(s.listening.begin(), std::make_move_iterator(listening.begin()),
                       std::make_move_iterator(listening.end()));
}

void ScriptedAds::present(Format format, const std::string&, Closed closed) {
    if (format != Format::Video) {
        closed(ShowResult::Finished);
        return;
    }
    if (videoClosed_) {
        closed(ShowResult::Failed);
        return;
    }
    if (nextResult_) {
        const ShowResult result = *nextResult_;
        nextResult_.reset();
        closed(result);
        return;
    }
    videoClosed_ = std::move(closed);
}

void ScriptedAds::endVideo(ShowResult result) {
    if (!videoClosed_) {
        nextResult_ = result;
        return;
    }
    // Emptied before the call, so a callback that presents another video is not answered Failed.
    const Closed closed = std::move(videoClosed_);
    videoClosed_ = nullptr;
    closed(result);
}

} // namespace drovix
