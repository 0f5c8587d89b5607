/*
 * Keeps a set of sources for each key and tells the keyboard just when that set becomes empty or
 * stops being empty.
 */
#include "platform/ui/HeldKeys.hpp"

#include "platform/ui/Keyboard.hpp"

namespace drovix {

void HeldKeys::hold(const std::string& key, const std::string& source, bool down) {
    auto& sources = holders_[key];
    const bool before = !sources.empty();
    if (down) {
        sources.insert(source);
    } else {
        sources.erase(source);
    }
    // With two sources on a key, the first to let go changes nothing here.
    if (before != !sources.empty()) keyboard_.set(key, !sources.empty());
}

void HeldKeys::release(const std::string& prefix) {
    for (auto& [key, sources] : holders_) {
        const bool before = !sources.empty();
        std::erase_if(sources, [&](const std::string& s) { return s.starts_with(prefix); });
        if (before && sources.empty()) keyboard_.set(key, false);
    }
}

} // namespace drovix
