#pragma once

#include "gameflow/ModeSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

// The moment a mode opens: the first time the main menu finds a mode button that progress has made
// usable, a banner naming the mode slides in from the top with a fanfare, and the mode's button wears
// a "new" badge for the rest of that visit. Each unlock is announced once, ever; two at once follow
// each other.
class UnlockBanner final : public engine::Component {
    COMPONENT(UnlockBanner)

public:
    engine::Ref<ModeSelection> modes;   // whose entries progress unlocks
    std::vector<std::string> modeNames; // as the player reads them, one per entry of modes
    std::vector<engine::Ref<engine::GameObject>> newBadges; // on each entry's button, same order
    engine::Ref<engine::Image> banner;   // its texts ride on it; rests where the scene puts it
    engine::Ref<engine::Text> txtBanner; // "<mode> UNLOCKED!"
    engine::Ref<engine::AudioSource> fanfare;
    float delay = 0.6f; // after the menu opens, so the banner is not missed
    float slideSeconds = 0.35f;
    float holdSeconds = 3.0f;
    float slideDistance = 240.0f; // reference pixels above its rest, where it slides from

    void Start() override;
    void Update() override;

private:
    void showNext();

    std::vector<std::string> queue_; // the names still to announce
    float age_ = 0.0f;               // seconds since the shown banner began to slide in
    bool showing_ = false;
    float wait_ = 0.0f;
    engine::Vec2 rest_{0.0f};
};
