/*
 * Gives each reachability a lower-case name; a value outside the enum reads as "none".
 */
#include "platform/services/Services.hpp"

namespace drovix {

const char* toString(Reachability r) {
    switch (r) {
    case Reachability::None: return "none";
    case Reachability::Carrier: return "carrier";
    case Reachability::Local: return "local";
    }
    return "none";
}

} // namespace drovix
