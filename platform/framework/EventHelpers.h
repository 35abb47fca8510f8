#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>

namespace engine {

class SceneEvent;
class Transform;

// What a scripted sequence asks of the helpers it puts on its targets. The game's behaviours
// implement them; a sequence finds one on the target, or adds the registered class named here.

// Types a dialogue line into the text on its object.
class DialogueTyper {
public:
    static constexpr const char* kTypeName = "AnimateText";
    virtual ~DialogueTyper() = default;
    // Clears the text, switches the typer on and starts typing `line`; when the player has
    // confirmed the whole line, the typer calls `source.FinishDialogue()`.
    virtual void beginLine(SceneEvent& source, const std::string& line) = 0;
};

// Moves its object towards a destination and turns it towards a target, in the physics steps.
class EventMover {
public:
    static constexpr const char* kTypeName = "MovingLookingEvent";
    struct Move {
        Transform* destination = nullptr;
        float speed = 5.0f;
        bool useCharacterController = false;
        float reachDistance = 0.1f;
        std::string sendMsgWhenReact;
        bool stopWhenReach = false;
        bool look = false; // also turn towards the destination
        bool lockYAngle = false;
        SceneEvent* waiting = nullptr; // told once, through NextStep, on arrival; null: nobody waits
    };
    virtual ~EventMover() = default;
    virtual void startMove(const Move& move) = 0;
    virtual void startLook(Transform& target, bool lockYAngle, float speed) = 0;
    // Stops from the next physics step.
    virtual void stopMoving(bool moving, bool looking) = 0;
};

// Slides and resizes the UI image on its object, every frame.
class EventImageMover {
public:
    static constexpr const char* kTypeName = "MoveImage";
    virtual ~EventImageMover() = default;
    virtual void startSlide(const Vec2& position, float speed) = 0;
    virtual void startResize(const Vec2& size, float speed) = 0;
};

}
