/*
 * Looks up animation states by clip name and notes each lookup that fails; the destructor joins
 * the notes into one warning. The owner is held by reference and used there, so it must outlive
 * this object.
 */
#include "behaviours/ClipPlayerStates.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

ClipPlayerStates::ClipPlayerStates(const engine::Component& owner, engine::GameObject& model,
                                   std::string field)
    : owner_(owner), player_(model.GetComponentInChildren<engine::Animation>(true)),
      field_(std::move(field)) {}

engine::AnimationState* ClipPlayerStates::find(const std::shared_ptr<engine::AnimationClip>& clip) {
    // The counter advances on success and failure alike, so the index is right only if find is
    // called once per entry, in order: the third call reports [2].
    const std::string entry = field_ + "[" + std::to_string(entry_++) + "]";
    if (!clip) {
        skipped_.push_back(entry + " is empty");
        return nullptr;
    }
    engine::AnimationState* state = player_ ? player_->state(clip->name) : nullptr;
    if (!state)
        skipped_.push_back(entry + " \"" + clip->name + "\" is not a clip of the model's clip player");
    return state;
}

ClipPlayerStates::~ClipPlayerStates() {
    if (skipped_.empty()) return;
    std::string line = owner_.type().name + " on \"" + owner_.transform().path() + "\" skipped ";
    for (std::size_t i = 0; i < skipped_.size(); ++i)
        line += (i ? "; " : "") + skipped_[i];
    owner_.world().log().warning(line);
}
