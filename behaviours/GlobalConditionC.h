#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/physics/RuntimeState.h"

#include <array>
#include <string>

enum class EvAction { Spawn = 0, Enable = 1, Delete = 2, None = 3 };

// The global conditions the character framework and the game's behaviours share (the state lives
// with the framework; these are its names in the game), and, placed in a scene, an action on a
// target once an event variable has reached a threshold.
class GlobalConditionC final : public engine::Component {
    COMPONENT(GlobalConditionC)

public:
    static constexpr int kEventVarCount = engine::GlobalConditions::kEventVarCount;
    static inline engine::Ref<engine::GameObject>& mainPlayer = engine::GlobalConditions::mainPlayer;
    static inline std::array<int, kEventVarCount>& eventVar = engine::GlobalConditions::eventVar;
    static inline bool& freezeAll = engine::GlobalConditions::freezeAll;
    static inline bool& freezePlayer = engine::GlobalConditions::freezePlayer;
    static inline bool& interacting = engine::GlobalConditions::interacting;
    static inline bool& freezeCam = engine::GlobalConditions::freezeCam;
    static inline int& playerId = engine::GlobalConditions::playerId;

    int eventId = 1;
    int conditionValue = 1; // holds when eventVar[eventId] is at least this
    engine::Ref<engine::GameObject> targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgTo; // a method to call on the target by name; empty for none
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool destroyWhenPass = true;

    // Acts on the target when the condition holds.
    void CheckCondition();

    void Start() override;
    void Update() override;

private:
    struct State {
        bool passed = false;           // acted, and its object goes
        bool warnedNoTemplate = false; // the missing template was logged
    };
    engine::RuntimeState<State> state_;
};
