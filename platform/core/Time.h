#pragma once

namespace engine {

// The frame clock as game code reads it. The world writes it at step 2 of each frame.
struct Time {
    float deltaTime = 0.0f;         // this frame, scaled by timeScale
    float unscaledDeltaTime = 0.0f; // this frame, as measured (headless: the fixed frame time)
    float fixedDeltaTime = 0.02f;   // one physics step
    float timeScale = 1.0f;
    double time = 0.0; // scaled seconds since the world started
    double unscaledTime = 0.0;
    double fixedTime = 0.0; // scaled time of the last fixed step
    long frameCount = 0;
    bool inFixedStep = false; // deltaTime reads fixedDeltaTime inside FixedUpdate
};

}
