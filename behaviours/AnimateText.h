#pragma once

#include "platform/core/Component.h"
#include "platform/framework/EventHelpers.h"
#include "platform/framework/SceneEvent.h"
#include "platform/physics/RuntimeState.h"
#include "platform/ui/Text.h"

#include <string>

// Types a dialogue line into a UI text, one character at a time on real (unscaled) time, and lets
// the player show the whole line at once, then close it ("e", Return, or the buttons "Fire1" and
// "Jump").
class AnimateText final : public engine::Component, public engine::DialogueTyper {
    COMPONENT(AnimateText)

public:
    engine::Ref<engine::SceneEvent> source; // the scripted event whose dialogue step started the line
    engine::Ref<engine::Text> textUI;
    float wait = 0.0f;   // seconds gathered since the last character
    float delay = 0.05f; // least time between two characters
    bool begin = false;  // typing in progress
    std::string wordComplete;
    std::string showText;
    int i = 0; // the next character, counted in whole characters (UTF-8 code points)

    void StartAnimate(const std::string& strComplete);
    // Shows the whole line while typing; once it is complete, finishes the dialogue step.
    void DoneText();

    void beginLine(engine::SceneEvent& event, const std::string& line) override;

    void Start() override;
    void Update() override;

private:
    void findText();
    // The frame the current line started: the key press that opened the dialogue is not a skip.
    engine::RuntimeState<long> startedFrame_;
};
