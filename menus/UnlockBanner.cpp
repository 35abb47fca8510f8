/*
 * Start compares the saved mask of announced modes with what progress has unlocked, queues the
 * names that are new and marks them as announced. Update then plays the queue one banner at a
 * time, and showNext is the step between banners: it begins the next name or, with the queue
 * empty, hides the banner. Start must run before Update, since it records the rest position and
 * sets the first delay.
 */
#include "menus/UnlockBanner.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

#include <algorithm>

const engine::TypeInfo& UnlockBanner::describe() {
    using U = UnlockBanner;
    static const engine::TypeInfo info =
        engine::TypeBuilder<U>()
            .FIELD(modes)
            .FIELD(modeNames)
            .FIELD(newBadges)
            .FIELD(banner)
            .FIELD(txtBanner)
            .FIELD(fanfare)
            .FIELD(delay)
            .FIELD(slideSeconds)
            .FIELD(holdSeconds)
            .FIELD(slideDistance)
            .validate([](U& u, engine::ValidationContext& v) {
                if (!u.modes) v.error("modes", "is required");
                if (!u.banner) v.error("banner", "is required");
                if (!u.txtBanner) v.error("txtBanner", "is required");
                // Start uses one index for the name, the mode and the saved bit, so the lists have
                // to line up.
                if (u.modes && u.modeNames.size() != u.modes->modesButton.size())
                    v.error("modeNames", "needs one name per entry of the mode buttons");
                if (u.newBadges.size() > u.modeNames.size())
                    v.error("newBadges", "has more entries than modeNames");
                if (u.slideSeconds <= 0.0f) v.error("slideSeconds", "must be above 0");
                if (u.holdSeconds < 0.0f || u.delay < 0.0f)
                    v.error("holdSeconds", "and delay must not be negative");
            })
            .build();
    return info;
}

void UnlockBanner::Start() {
    rest_ = banner->offset;
    banner->gameObject().SetActive(false);
    for (const auto& badge : newBadges)
        if (badge) badge->SetActive(false);

    engine::Preferences& prefs = world().prefs();
    const int shown = prefs.get(PrefKeys::UnlocksShown);
    int nowShown = shown;
    // Entry n is bit n of a saved int: entry 2 is 1 << 2 = 4. Stopping at 31 keeps the shift clear
    // of the sign bit. Reordering the modes would hand them each other's bits.
    for (std::size_t entry = 0; entry < modeNames.size() && entry < 31; ++entry) {
        const int bit = 1 << entry;
        if ((shown & bit) || !ModeSelection::unlockedByProgress(prefs, entry)) continue;
        queue_.push_back(modeNames[entry]);
        if (entry < newBadges.size() && newBadges[entry]) newBadges[entry]->SetActive(true);
        nowShown |= bit;
    }
    // Marked at once: leaving the menu before the banner has run its course does not bring it back.
    if (nowShown != shown) prefs.set(PrefKeys::UnlocksShown, nowShown);
    wait_ = delay;
}

void UnlockBanner::showNext() {
    if (queue_.empty()) {
        showing_ = false;
        banner->gameObject().SetActive(false);
        return;
    }
    txtBanner->text = queue_.front() + " UNLOCKED!";
    queue_.erase(queue_.begin());
    banner->gameObject().SetActive(true);
    banner->offset = rest_ + engine::Vec2{0.0f, slideDistance};
    if (fanfare) fanfare->Play();
    showing_ = true;
    age_ = 0.0f;
}

void UnlockBanner::Update() {
    const float dt = world().time().deltaTime;
    if (!showing_) {
        if (queue_.empty()) return;
        // The delay holds back the first banner; queued names follow directly, as showing_ stays
        // true between them.
        wait_ -= dt;
        if (wait_ <= 0.0f) showNext();
        return;
    }
    age_ += dt;
    // With the defaults the slide out begins at 0.35 + 3.0 = 3.35 seconds and the next name is due
    // at 3.7.
    const float out = slideSeconds + holdSeconds;
    if (age_ >= out + slideSeconds) {
        showNext();
        return;
    }
    // Eased in from above, held at rest, eased back out the way it came.
    const float in = std::min(age_ / slideSeconds, 1.0f);
    const float away = age_ > out ? (age_ - out) / slideSeconds : 0.0f;
    // Half way in, 0.5 * 0.5 = 0.25 of 240 puts the banner 60 above its rest.
    const float above = (1.0f - in) * (1.0f - in) + away * away;
    banner->offset = rest_ + engine::Vec2{0.0f, slideDistance * above};
}
