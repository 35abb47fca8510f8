#pragma once

#include <memory>
#include <vector>

namespace engine {
class AssetRegistry;
class AudioClip;
}

// The game's sounds, all synthesised in code at 44.1 kHz, by asset name:
//   "click"                  a wooden tick for buttons (0.06 s)
//   "win_sting"              a brass fanfare with timpani and cymbal (2.4 s)
//   "fail_sting"             a sad, sliding trombone (2.8 s)
//   "knockdown_cry_0" .. "_3" a person yelling as the bull throws them, four voices (0.5..0.75 s)
//   "thud"                   a body landing on sand (0.4 s)
//   "hoof_step"              one hoof striking the ground (0.2 s)
//   "crowd_cheer"            a bullring crowd cheering and clapping, loops seamlessly (8 s)
//   "music_menu"             a gentle Andalusian guitar and flute tune, loops seamlessly (32.7 s)
//   "music_play"             a brass paso doble march, loops seamlessly (24.8 s)
namespace content {

// Every clip above, new, each synthesised when its samples are first asked for: the same samples on
// every call and every machine.
std::vector<std::shared_ptr<engine::AudioClip>> makeSounds();
// Adds the clips to `assets`: one set per process, shared by every world, so each clip is
// synthesised at most once, and only if it is played.
void addSounds(engine::AssetRegistry& assets);

}
