#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

// No scene of the game's road is silent: each plays a looping tune from its first frame.
TEST(SceneMusicTest, EveryScenePlaysItsMusic) {
    test::HeadlessWorld hw;
    for (const char* scene : {"MainMenu", "ShopScene", "GameLoader", "MainScene"}) {
        hw.load(scene);
        hw.step();
        bool music = false;
        for (engine::GameObject* o : hw.world().roots())
            for (const engine::AudioSource* s : o->GetComponents<engine::AudioSource>())
                music = music || (s->loop && s->isPlaying() && s->volume > 0.0f);
        EXPECT_TRUE(music) << scene;
    }
}
