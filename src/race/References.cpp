/*
 * Gathers the names of missing references through chained calls and reports them together, so one
 * failure lists all the gaps.
 */
#include "race/References.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

#include <stdexcept>

namespace drovix {

References& References::need(const char* field, const void* reference) {
    if (!reference) missing_.emplace_back(field);
    return *this;
}

// Two gaps on a start line end the message with "has no Start_Point Finish_Point".
void References::check(const Component& component, const std::string& type) const {
    if (missing_.empty()) return;
    std::string message = type + " on \"" + component.gameObject().path() + "\" has no";
    for (const std::string& field : missing_)
        message += " " + field;
    throw std::logic_error(message);
}

} // namespace drovix
