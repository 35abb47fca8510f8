/*
 * Compares one shared event variable with a threshold and, once it is reached, acts on a target.
 * Start and Update both lead to CheckCondition, the first when checkFromStart is set and the
 * second when keepUpdate is. With destroyWhenPass the action happens once and the object goes;
 * without it each further check acts again, so keepUpdate with Spawn makes a copy on every frame
 * the condition holds.
 */
#include "behaviours/GlobalConditionC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <array>

namespace engine {

// Scene files name the action ("Spawn", "Enable", "Delete", "None") or give its number.
template <> struct FieldCodec<EvAction> {
    static constexpr const char* name = "EvAction";
    // The order must follow the enumerators' values, because read casts the index found here and
    // write indexes with the value: "Delete" sits at 2, as in EvAction.
    static constexpr std::array<const char*, 4> names = {"Spawn", "Enable", "Delete", "None"};
    static void read(EvAction& v, const Json& j, FieldReader& r) {
        // The range is tested before the cast, so no number outside the enum gets in: 4 or -1 ends
        // at the failure below.
        if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 4) {
            v = static_cast<EvAction>(j.get<int>());
            return;
        }
        if (j.is_string())
            for (std::size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<EvAction>(i);
                    return;
                }
        r.fail("expected \"Spawn\", \"Enable\", \"Delete\" or \"None\" (or 0..3), got " + j.dump());
    }
    static Json write(const EvAction& v) { return names[static_cast<std::size_t>(v)]; }
    static void remap(EvAction&, const Remap&) {}
};

}

const engine::TypeInfo& GlobalConditionC::describe() {
    using G = GlobalConditionC;
    static const engine::TypeInfo info = engine::TypeBuilder<G>()
                                             .FIELD(eventId)
                                             .range(0, engine::GlobalConditions::kEventVarCount - 1)
                                             .FIELD(conditionValue)
                                             .FIELD(targetObject)
                                             .FIELD(eventAction)
                                             .FIELD(sendMsgTo)
                                             .FIELD(keepUpdate)
                                             .FIELD(checkFromStart)
                                             .FIELD(destroyWhenPass)
                                             .METHOD(CheckCondition)
                                             .build();
    return info;
}

void GlobalConditionC::Start() {
    if (checkFromStart) CheckCondition();
}

void GlobalConditionC::Update() {
    if (keepUpdate) CheckCondition();
}

void GlobalConditionC::CheckCondition() {
    State& s = state_.value;
    // The object goes only at the end of the frame: a check later in the same frame must not act again.
    if (s.passed) return;
    if (!engine::GlobalConditions::validEventId(eventId)) return;
    // With a conditionValue of 3, a variable at 2 stops here, while 3 or more goes on.
    if (eventVar[static_cast<std::size_t>(eventId)] < conditionValue) return;
    switch (eventAction) {
    case EvAction::Spawn:
        // This case breaks rather than returns, so with destroyWhenPass the object still goes even
        // though nothing was spawned. The flag keeps repeated checks from logging again.
        if (!targetObject) {
            if (!s.warnedNoTemplate)
                world().log().warning("GlobalConditionC on \"" + gameObject().transform().path() +
                                      "\": nothing to spawn, targetObject is not set");
            s.warnedNoTemplate = true;
            break;
        }
        {
            // The copy appears at this object's place and rotation, and the message goes to the
            // copy, not to the template.
            engine::GameObject& copy =
                world().Instantiate(*targetObject, transform().position(), transform().rotation());
            if (!sendMsgTo.empty()) copy.SendMessage(sendMsgTo);
        }
        break;
    case EvAction::Enable:
        if (targetObject) {
            targetObject->SetActive(true);
            if (!sendMsgTo.empty()) targetObject->SendMessage(sendMsgTo);
        }
        break;
    case EvAction::Delete:
        if (targetObject) world().Destroy(*targetObject);
        break;
    case EvAction::None:
        if (targetObject && !sendMsgTo.empty()) targetObject->SendMessage(sendMsgTo);
        break;
    }
    // Reached after each action, also when the target was missing: meeting the condition is what
    // counts as passing.
    if (destroyWhenPass) {
        s.passed = true;
        world().Destroy(gameObject());
    }
}
