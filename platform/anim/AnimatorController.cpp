/*
 * Collects states and transitions and refuses broken ones as they are added, so an animator can
 * follow them without checking again. States must be added before the transitions that name them,
 * and a parameter before a transition that tests it.
 */
#include "platform/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

void AnimatorController::addState(const std::string& state, std::shared_ptr<AnimationClip> clip,
                                  float speed) {
    if (stateIndex(state) >= 0)
        throw std::invalid_argument("controller \"" + name + "\": state \"" + state + "\" is there already");
    if (!clip)
        throw std::invalid_argument("controller \"" + name + "\": state \"" + state + "\" has no clip");
    states_.push_back({state, std::move(clip), speed});
}

void AnimatorController::addTransition(Transition t) {
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("controller \"" + name + "\": transition \"" + t.from + "\" -> \"" +
                                    t.to + "\" " + why);
    };
    if (stateIndex(t.from) < 0 || stateIndex(t.to) < 0) fail("names a state that is not there");
    if (!t.parameter.empty() && !parameters_.contains(t.parameter))
        fail("tests the unknown parameter \"" + t.parameter + "\"");
    // Without a condition it would be taken at once, every time.
    if (!t.atEnd && t.parameter.empty()) fail("has no condition");
    // Moved last, because fail() reads the names in `t` by reference.
    transitions_.push_back(std::move(t));
}

// States are only ever appended, so an index an animator holds keeps meaning the same state.
int AnimatorController::stateIndex(const std::string& state) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) return static_cast<int>(i);
    return -1;
}

}
