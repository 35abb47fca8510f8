#pragma once

#include <SDL2/SDL_events.h>

namespace engine {
class World;
}

// The advertising SDK's full-screen advert in the window: a house advert for one of the game's
// other modes, its countdown to the reward, and a close button that becomes usable when the SDK
// allows it (Escape or Enter, or the pad's A, B or Start, close it too). Draws into the current ImGui frame.
class WindowAdvert {
public:
    // True while an advert covers the screen: the game below it takes no pointer or key input.
    bool onScreen(engine::World& world) const;
    // Escape and Enter, or the pad's A, B and Start, close the advert once it can be closed.
    void handle(engine::World& world, const SDL_Event& event);
    // `viewerCloses` false (a replay, where the recording closes it): the close button only shows.
    void draw(engine::World& world, bool viewerCloses = true);
};
