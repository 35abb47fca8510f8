#pragma once

#include "platform/core/System.h"

// Checks, as a scene is read, that every level can wake at least as many crowd runners and
// bullfighters as its mission asks for: the groups the mission wakes, the level's own people, the
// runners a wave trigger switches on and the people a respawn or an event brings.
class LevelPeopleCheck final : public engine::System {
public:
    const char* name() const override { return "level people check"; }
    void checkScene(engine::World& world, const std::string& file,
                    const std::vector<engine::GameObject*>& objects,
                    std::vector<std::string>& problems) override;
};
