#pragma once

#include <string>
#include <vector>

// The values the advertising SDK's operations pass and report.
namespace adsdk {

// Whether requests are to be treated as made for a child; unspecified leaves it to the network.
enum class ChildDirected { Unspecified, Yes, No };

// Applies to every request made after it is set.
struct RequestConfiguration {
    ChildDirected childDirectedTreatment = ChildDirected::Unspecified;
};

// One advert request; a fresh one is built for every load.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct InitStatus {
    bool ready = true;
};

struct AdError {
    enum class Code { InvalidRequest, NetworkError, NoFill, NotReady };
    Code code = Code::NetworkError;
    std::string message;
};

struct Reward {
    std::string type = "points";
    int amount = 1;
};

enum class AdvertKind { Rewarded, RewardedInterstitial };

// The full-screen advert on screen, as a viewer sees it.
struct ShownAdvert {
    AdvertKind kind = AdvertKind::Rewarded;
    std::string unitId;
    double seconds = 0.0;       // since it appeared
    double length = 0.0;        // the reward is earned when `seconds` reaches it
    double closableAfter = 0.0; // the close button is usable from then
    bool rewardEarned = false;
};

// What the SDK has done so far, for tests and tools.
struct AdCounters {
    int initialisations = 0;
    int rewardedLoads = 0;
    int rewardedFills = 0;
    int rewardedFailures = 0;
    int rewardedShows = 0;
    int rewardedCloses = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int interstitialDismissals = 0;
    int rewards = 0; // of either kind
};

}
