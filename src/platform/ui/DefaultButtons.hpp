#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

// The keyboard's and the pad's answer on a panel: Enter / pad A clicks `confirm`, Escape / pad B /
// Start / Back clicks `back`. Only the topmost visible marked panel answers (the highest canvas sort
// order, then the latest in the hierarchy, as pointers pick); a button it lacks, or one that is hidden
// or not interactable, makes the key do nothing, so a panel also stops keys reaching the one under it.
//
// Marking is one line on the panel's root object; either button may be null:
//     DefaultButtons::mark(pausePanel, &resume, &resume); // confirm, back
// `away` is clicked when the game goes out of sight (a phone's home button, a hidden browser tab).
class DefaultButtons : public Component {
  public:
    Ref<Button> confirm;
    Ref<Button> back;
    Ref<Button> away;

    static DefaultButtons& mark(GameObject& panel, Button* confirm, Button* back);
};

// Presses the topmost marked panel's button when a confirm or back key goes down (held over a frame),
// and its away button in the frame after pressAway.
class DefaultButtonKeys : public System {
  public:
    void onInput(Scene& scene) override;
    void pressAway() { awayPending_ = true; }

  private:
    bool confirmHeld_ = false;
    bool backHeld_ = false;
    bool awayPending_ = false;
};

} // namespace drovix
