#pragma once

// The SDK's shared state and its worker; private to platform/adsdk.

#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/core/MainThreadQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace adsdk {

class RewardedInterstitial;

// Where the SDK's time comes from: the wall clock, or a clock the frame moves (the game, tests), so
// every report lands in the same frame on every run. Replayed: the frame moves the clock, but the
// SDK takes a step only when a replay hands it the recorded answer (AdSdk::replay).
enum class AdClock { Real, Driven, Replayed };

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

// A load's result by its name in kLoadResults, and back.
std::string loadResultName(const std::optional<AdError>& error);
std::optional<AdError> loadResultError(const std::string& name);

class Core : public std::enable_shared_from_this<Core> {
public:
    Core(const AdSettings& settings, engine::MainThreadQueue& mainThread, AdClock clock);

    // --- called with `mutex` held -----------------------------------------------------------------
    double now() const;
    // `what` names the task in answers; `result` is handed to it when it runs (a replay's answer
    // may put another). Returns the task's number.
    long schedule(double delay, const char* what, std::function<void(const std::string& result)> task,
                  std::string result = {});
    long schedule(double delay, const char* what, std::function<void()> task) {
        return schedule(delay, what, [task = std::move(task)](const std::string&) { task(); });
    }
    // Draws the latency and result of a load, in request order, so a seed gives the same run.
    Outcome drawLoad(const Advert& advert);
    void startLoad(const std::shared_ptr<Advert>& advert, const AdRequest& request);
    // Shows a loaded advert; false when it is not loaded or another advert is on screen.
    bool startShowing(const std::shared_ptr<Advert>& advert);
    void release(Advert& advert);
    // Has the worker call the handlers in `list` of `advert` as soon as it gets to them.
    template <class List, class... A>
    void reportSoon(const std::shared_ptr<Advert>& advert, List Advert::*list, A... args) {
        schedule(0.0, "report", [this, advert, list, args...] {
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
    void finishLoad(const std::shared_ptr<Advert>& advert, long load, const std::optional<AdError>& error);
    // Ends the showing `presentation` of `advert`: pays the reward first when `pay` and it was not
    // paid, then closes it when `close`.
    void endShowing(const std::shared_ptr<Advert>& advert, long presentation, bool pay, bool close);

    void run();
    void stop();
    // Once the worker has stopped: the advert still on screen and the reports still due hold handlers
    // that hold the adverts, which hold this core. Nothing will run them now, so they are let go.
    void shutDown();
    void advanceTo(double seconds);
    // Replayed: runs the tasks `answers` name, in their order; returns what did not match (empty when
    // all did).
    std::string replay(const std::vector<AdAnswer>& answers);
    // The answers since the last call, once keeping them is on.
    std::vector<AdAnswer> takeAnswers();

    mutable std::mutex mutex;
    bool keepAnswers = false;
    AdSettings settings;
    engine::MainThreadQueue& mainThread;
    RequestConfiguration configuration;
    AdCounters counters;
    std::vector<std::string> lastKeywords;
    std::shared_ptr<Advert> onScreen;

private:
    struct Task {
        const char* what;
        std::string result;
        std::function<void(const std::string&)> run;
    };
    using Timeline = std::map<std::pair<double, long>, Task>; // by due time, then number
    bool idleAt(double seconds) const;
    // The task to run now, if any: the earliest due one, or (replayed) the next answer's.
    std::optional<Timeline::iterator> nextTask();

    const AdClock clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<double> drivenNow_ = 0.0;
    // When the worker next has something to do while it is idle (the earliest due task, or at once when
    // replayed answers wait); minus infinity while it runs one. Read without the lock, it tells a frame
    // that moves the clock that there is nothing to wait for.
    std::atomic<double> nextDue_ = std::numeric_limits<double>::infinity();
    void noteNextDue(); // with `mutex` held
    Timeline timeline_;
    std::deque<AdAnswer> replayed_; // answers still to run
    std::string replayProblem_;
    std::vector<AdAnswer> answers_;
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
