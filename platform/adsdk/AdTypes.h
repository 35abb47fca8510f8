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

// One step the SDK took on its own (a load's end, a countdown's end, a report, a viewer's close):
// what reaches the game from the network. A recording keeps them, frame by frame, and a replay
// hands them back in place of the network.
struct AdAnswer {
    long task = 0;      // the SDK's tasks are numbered from 0 in the order they were set
    std::string what;   // "ready", "load", "countdown", "close early", "viewer", "report"
    std::string result; // a load: one of kLoadResults; a viewer: "watch" or "close"; else empty
    bool operator==(const AdAnswer&) const = default;
};

// How a load can end: with an advert, or with one of the errors.
inline const std::vector<std::string> kLoadResults = {"filled", "invalid request", "network error",
                                                      "no fill"};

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
