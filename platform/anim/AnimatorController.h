#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What an animator plays: named states (a clip and a speed each), bool parameters with their
// defaults, and the transitions it takes by itself. Shared by every animator that uses it.
class AnimatorController final : public Asset {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.0f; // times the clip's own pace
    };
    // Taken from `from` to `to` once every condition it has holds, checked after each step of `from`.
    struct Transition {
        std::string from;
        std::string to;
        bool atEnd = false;    // `from` has played its clip once through
        std::string parameter; // when set, this bool parameter must read `value`
        bool value = true;
        float blend = 0.15f; // seconds from the pose shown before into `to`

        // When `from` has played through.
        static Transition atEndOf(std::string from, std::string to, float blend = 0.15f) {
            return {std::move(from), std::move(to), true, {}, true, blend};
        }
        // When `parameter` reads `value`.
        static Transition onBool(std::string from, std::string to, std::string parameter, bool value,
                                 float blend = 0.15f) {
            return {std::move(from), std::move(to), false, std::move(parameter), value, blend};
        }
    };

    explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

    // Seconds Play blends from the pose shown before into a new state.
    float blendTime = 0.15f;

    // The first state added is the one an animator starts in. Throws std::invalid_argument on a
    // repeated name or a missing clip.
    void addState(const std::string& name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    void addParameter(const std::string& name, bool defaultValue) { parameters_[name] = defaultValue; }
    // Throws std::invalid_argument unless both states and the parameter exist and it has a condition.
    void addTransition(Transition transition);

    const std::vector<State>& states() const { return states_; }
    // The index of state `name` in states(); -1 when there is none.
    int stateIndex(const std::string& name) const;
    const std::vector<Transition>& transitions() const { return transitions_; }
    const std::map<std::string, bool>& parameters() const { return parameters_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> parameters_;
};

}
