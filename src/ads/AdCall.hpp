#pragma once

#include "platform/core/EventLog.hpp"
#include "platform/core/Runtime.hpp"

#include <exception>

namespace drovix {

// One call into an ad network. Whatever it throws ends the call without the player noticing; the
// event log gets an "ad_error" naming the operation, so that it can be diagnosed.
template <class F> void guardedAdCall(Runtime& runtime, const char* operation, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        runtime.log().write("ad_error", {{"operation", operation}, {"message", e.what()}});
    } catch (...) {
        runtime.log().write("ad_error", {{"operation", operation}, {"message", "unknown error"}});
    }
}

} // namespace drovix
