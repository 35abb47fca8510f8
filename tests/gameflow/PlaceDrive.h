#pragma once

#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

// One place of the game's own play scene with the walls that close it, and the part of it the bull
// may reach.
struct Place {
    const char* name;
    int mode;            // the game mode that plays there
    int level;           // the saved level index to play
    engine::Vec3 origin; // of the place in the play scene
    // Whether a point (relative to the origin) is inside the walls, seen from above.
    std::function<bool(const engine::Vec3&)> inside;
};

const std::vector<Place>& places();

// The game's play scene in one place, started as a player starts it (the Play button of the start
// panel), then driven with the on-screen stick and buttons.
class PlaceDrive : public ::testing::Test {
protected:
    // Loads the play scene for `place`, presses Play and turns the bull to `heading` degrees.
    void start(const Place& place, float heading);
    // Holds the stick at (horizontal, vertical) for `seconds`, pressing the on-screen Jump every
    // `jumpEvery` seconds when that is positive, and calls `eachFrame` after every frame.
    void drive(double seconds, float horizontal, float vertical, double jumpEvery,
               const std::function<void()>& eachFrame = {});
    engine::GameObject& object(const std::string& path);
    engine::Transform& bull() { return object("Bull").transform(); }
    engine::Vec3 local(const Place& place) { return bull().position() - place.origin; }
    double now() { return hw.world().time().time; }

    test::HeadlessWorld hw;
};
