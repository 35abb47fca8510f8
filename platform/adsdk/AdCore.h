#pragma once

// The SDK's shared state and its worker; private to platform/adsdk.

#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/core/MainThreadQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <thread>
#include <vector>

namespace adsdk {

class RewardedInterstitial;

// Where the SDK's time comes from: the wall clock (a player's game), or a clock the frame moves
// (headless runs and tests), so every report lands in the same frame on every run.
enum class AdClock { Real, Driven };

namespace detail {

using Handlers = std::vector<std::function<void()>>;
using ErrorHandlers = std::vector<std::function<void(const AdError&)>>;
using RewardHandlers = std::vector<std::function<void(const Reward&)>>;
using InterstitialCompletion =
    std::function<void(std::shared_ptr<RewardedInterstitial>, std::optional<AdError>)>;

// One advert of either kind, from creation to its end. Guarded by Core::mutex.
struct Advert {
    enum class State { Created, Loading, Loaded, Showing, Done, Failed };

    AdvertKind kind = AdvertKind::Rewarded;
    std::string unitId;
    State state = State::Created;
    bool destroyed = false;
    long load = 0;         // which load a result belongs to
    long presentation = 0; // which showing a timed report belongs to
    double shownAt = 0.0;
    bool rewardPaid = false;

    ErrorHandlers failedToLoad; // rewarded
    RewardHandlers rewarded;    // rewarded: the reward event; interstitial: the show's callback
    Handlers closed;            // rewarded: closed; interstitial: dismissed
    Handlers presented;         // interstitial
    ErrorHandlers failedToPresent;
    InterstitialCompletion completion;
};

struct Outcome {
    double latency = 0.0;
    std::optional<AdError> error;
};

class Core : public std::enable_shared_from_this<Core> {
public:
    Core(const AdSettings& settings, engine::MainThreadQueue& mainThread, AdClock clock);

    // --- called with `mutex` held -----------------------------------------------------------------
    double now() const;
    void schedule(double delay, std::function<void()> task);
    // Draws the latency and result of a load, in request order, so a seed gives the same run.
    Outcome drawLoad(const Advert& advert);
    void startLoad(const std::shared_ptr<Advert>& advert, const AdRequest& request);
    // Shows a loaded advert; false when it is not loaded or another advert is on screen.
    bool startShowing(const std::shared_ptr<Advert>& advert);
    void release(Advert& advert);
    // Has the worker call the handlers in `list` of `advert` as soon as it gets to them.
    template <class List, class... A>
    void reportSoon(const std::shared_ptr<Advert>& advert, List Advert::*list, A... args) {
        schedule(0.0, [this, advert, list, args...] {
            List handlers;
            {
                std::lock_guard lock(mutex);
                handlers = (*advert).*list;
            }
            for (const auto& handler : handlers)
                if (handler) handler(args...);
        });
    }

    // --- worker tasks: called without the lock ------------------------------------------------------
    void finishLoad(const std::shared_ptr<Advert>& advert, long load, const Outcome& outcome);
    // Ends the showing `presentation` of `advert`: pays the reward first when `pay` and it was not
    // paid, then closes it when `close`.
    void endShowing(const std::shared_ptr<Advert>& advert, long presentation, bool pay, bool close);

    void run();
    void stop();
    // Once the worker has stopped: the advert still on screen and the reports still due hold handlers
    // that hold the adverts, which hold this core. Nothing will run them now, so they are let go.
    void shutDown();
    void advanceTo(double seconds);

    mutable std::mutex mutex;
    AdSettings settings;
    engine::MainThreadQueue& mainThread;
    RequestConfiguration configuration;
    AdCounters counters;
    std::vector<std::string> lastKeywords;
    std::shared_ptr<Advert> onScreen;

private:
    struct Task {
        double due;
        long order;
        std::function<void()> run;
        bool operator>(const Task& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };
    bool idleAt(double seconds) const;

    const AdClock clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<double> drivenNow_ = 0.0;
    // The earliest due task while the worker is idle; minus infinity while it runs one. Read without
    // the lock, it tells a driven clock that a frame has nothing to wait for.
    std::atomic<double> nextDue_ = std::numeric_limits<double>::infinity();
    void noteNextDue(); // with `mutex` held
    std::priority_queue<Task, std::vector<Task>, std::greater<Task>> timeline_;
    long nextOrder_ = 0;
    bool running_ = false; // a task is being run outside the lock
    bool stopping_ = false;
    std::condition_variable wake_, settled_;
    std::mt19937_64 random_;
    int rewardedFailuresLeft_, interstitialFailuresLeft_;
    long nextPresentation_ = 0;
};

}
}
