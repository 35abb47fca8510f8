#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace adsdk {

// How the local advertising network behaves. Read from "adverts.json" in the data folder, then from
// the environment variable CORVALENTA_ADVERTS (the same JSON; its fields win).
struct AdSettings {
    std::uint64_t seed = 1;      // latency and fill draws; the game's --seed unless set
    double minLoadSeconds = 0.3; // each load takes a seeded time in this range
    double maxLoadSeconds = 2.0;
    double initSeconds = 0.25;             // until the initialisation completes
    double fillRate = 0.9;                 // chance that a load gets an advert
    bool noFill = false;                   // every load ends in "no fill"
    int failRewardedLoads = 0;             // the first N rewarded loads fail with a network error
    int failInterstitialLoads = 0;         // the same for rewarded interstitials
    double advertSeconds = 15.0;           // the countdown of a shown advert; the reward is earned at its end
    double closableAfter = 5.0;            // when the close button becomes usable
    std::optional<double> closeEarlyAfter; // the viewer closes every advert this soon, before its reward
    bool closeWhenWatched = true;          // a watched advert closes at the end of its countdown
};

// Reads `file` when it exists and then `environment` (either may be empty) over `base`. Problems name
// the source and the field; the field keeps its earlier value.
AdSettings readAdSettings(AdSettings base, const std::filesystem::path& file, const std::string& environment,
                          std::vector<std::string>& problems);
// Every field as the JSON text the two readers take, so settings can be kept and read back whole.
std::string adSettingsText(const AdSettings& settings);
// Reads `text` (the JSON above) over the defaults; problems name `source`.
AdSettings adSettingsFromText(const std::string& text, const std::string& source,
                              std::vector<std::string>& problems);

}
