/*
 * Answers the share button with an optional click, then either the no-internet panel or the
 * platform's share call.
 */
#include "race/ShareNetwork.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void ShareNetwork::shareText() {
    // 0 means sound on here; other stored values mute the click. It plays before the connection
    // test, so offline presses click too.
    if (store().getInt("Sound") == 0) gameObject().get<AudioSource>()->playOneShot(Click);
    if (!runtime().services().online()) {
        InternetAvaliability->setActive(true);
        return;
    }
    runtime().services().shares->share(link);
}

void ShareNetwork::requireReferences() const {
    References()
        .need("InternetAvaliability", InternetAvaliability)
        .need("its AudioSource", gameObject().get<AudioSource>())
        .check(*this, "ShareNetwork");
}

} // namespace drovix
