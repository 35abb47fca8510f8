/*
 * Checks a clip's tracks once on construction, then turns a time into one bone's pose by finding
 * the keys around it and mixing them. sample() leans on those checks: it divides by the length,
 * takes front and back keys and searches by halves without testing again.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
BonePose between(const BoneKey& a, float aTime, const BoneKey& b, float bTime, float at) {
    const float span = bTime - aTime;
    // With keys at both 0 and the clip's length, a loop has no span across its seam, so `b` is
    // taken instead of dividing by 0.
    return span > 0.0f ? mix(a.pose, b.pose, (at - aTime) / span) : b.pose;
}
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<BoneTrack> tracks)
    : Asset(std::move(name)), length(length), loop(loop), tracks_(std::move(tracks)) {
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("animation clip \"" + this->name + "\": " + why);
    };
    // Negated so that a NaN length fails too.
    if (!(length > 0.0f)) fail("the length must be above 0");
    for (const BoneTrack& track : tracks_) {
        if (track.keys.empty()) fail("the track of \"" + track.bone + "\" has no keys");
        for (std::size_t i = 0; i < track.keys.size(); ++i) {
            const float t = track.keys[i].time;
            if (!(t >= 0.0f && t <= length))
                fail("a key of \"" + track.bone + "\" lies outside 0.." + std::to_string(length) + " s");
            if (i > 0 && t < track.keys[i - 1].time)
                fail("the keys of \"" + track.bone + "\" are not in time order");
        }
    }
}

BonePose AnimationClip::sample(std::size_t track, float time) const {
    const std::vector<BoneKey>& keys = tracks_[track].keys;
    float at = loop ? std::fmod(time, length) : std::clamp(time, 0.0f, length);
    // fmod keeps the sign of `time`: -0.5 in a 2 s loop stays -0.5 and becomes 1.5 here.
    if (at < 0.0f) at += length;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), at, [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& first = keys.front();
    const BoneKey& last = keys.back();
    // The last key is moved one length back: with keys at 0.5 and 1.5 in a 2 s loop, 0.25 lies
    // between -0.5 and 0.5.
    if (next == keys.begin())
        return loop ? between(last, last.time - length, first, first.time, at) : first.pose;
    if (next == keys.end())
        return loop ? between(last, last.time, first, first.time + length, at) : last.pose;
    const BoneKey& previous = *(next - 1);
    return between(previous, previous.time, *next, next->time, at);
}

}
