/*
 * Registers the clips first, then builds two animator controllers from them by name. Both go
 * through one helper that turns a list of state names into states, after which each adds the
 * transitions that need no request from game code or that follow a parameter. State names double
 * as clip names, so a spelling must agree in both places, odd ones included.
 */
#include "content/recipes/Animations.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Asset.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace content {

namespace {
using engine::AnimatorController;
using Transition = AnimatorController::Transition;

// Makes a controller with one state per name, each playing the clip "model/state": "bull" and
// "Run" give "bull/Run". The caller adds transitions through the returned pointer.
std::shared_ptr<AnimatorController> controller(engine::AssetRegistry& assets, const std::string& name,
                                               const std::string& model,
                                               const std::vector<std::string>& states) {
    auto c = assets.make<AnimatorController>(name);
    for (const std::string& state : states) {
        auto clip = assets.get<engine::AnimationClip>(model + "/" + state);
        // A missing clip stops the setup here, with the state and controller named, instead of
        // leaving a state with nothing to play.
        if (!clip) throw std::logic_error("no clip for state \"" + state + "\" of " + name);
        c->addState(state, clip);
    }
    return c;
}

void addBullController(engine::AssetRegistry& assets) {
    // Every state loops but the three attacks, which go back to standing or running when played out.
    auto c =
        controller(assets, "BullController", "bull",
                   {"Idle", "Walk", "Run", "Walk Look Round", "Runing Look Round", "Turn Right", "Turn Left",
                    "Walk Back", "loop Jumping", "Attack", "Runing Head Attack Left", "Attack Jumping Head"});
    c->addTransition(Transition::atEndOf("Attack", "Idle", 0.25f));
    c->addTransition(Transition::atEndOf("Runing Head Attack Left", "Run"));
    c->addTransition(Transition::atEndOf("Attack Jumping Head", "Run"));
}

void addPersonController(engine::AssetRegistry& assets) {
    auto c = controller(assets, "PersonController", "person",
                        {"Idle", "IdleCheer", "Sprint", "Dead", "Back Flip", "Run"});
    // A flag runner is sent on by its own code after a flip, but asks for no state: it lands running.
    c->addTransition(Transition::atEndOf("Back Flip", "Sprint"));
    c->addParameter("run", false);
    // The pair mirrors each other, so the bool alone moves a person between standing and running.
    c->addTransition(Transition::onBool("Idle", "Run", "run", true, 0.2f));
    c->addTransition(Transition::onBool("Run", "Idle", "run", false, 0.2f));
}
}

void addAnimations(engine::AssetRegistry& assets) {
    // Both clip sets must be in the registry before the controllers, which look them up at once
    // and throw if one is absent.
    addBullClips(assets);
    addPersonClips(assets);
    addBullController(assets);
    addPersonController(assets);
}

}
