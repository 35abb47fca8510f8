/*
 * Simulates an advertising network: loads, showings and reports become tasks on one timeline,
 * which a worker in run() takes in order and runs without the lock. Depending on the clock, a task
 * becomes due by real time, by advanceTo, or when replay names it. State is changed under the
 * mutex, while handlers are called after it is released, so they may call back into the core. The
 * thread that moves the clock waits until the worker has settled. Call stop and let the worker end
 * before shutDown.
 */
#include "platform/adsdk/AdCore.h"

#include "platform/adsdk/RewardedInterstitial.h"

#include <utility>

namespace adsdk::detail {

namespace {
// Callers pass local copies taken under the lock, so a handler may change the advert's own lists
// without disturbing this loop. Empty handlers are skipped.
template <class List, class... A> void callAll(const List& handlers, const A&... args) {
    for (const auto& handler : handlers)
        if (handler) handler(args...);
}

struct LoadError {
    AdError::Code code;
    const char* name;
    const char* message;
};
// In the order of kLoadResults after "filled".
constexpr LoadError kLoadErrors[] = {
    {AdError::Code::InvalidRequest, "invalid request", "the advert unit identifier is empty"},
    {AdError::Code::NetworkError, "network error", "the network did not answer"},
    {AdError::Code::NoFill, "no fill", "no advert to show"},
};
}

// A code missing from the table is named as a network error.
std::string loadResultName(const std::optional<AdError>& error) {
    if (!error) return "filled";
    for (const LoadError& e : kLoadErrors)
        if (e.code == error->code) return e.name;
    return "network error";
}

// A name outside the table, "filled" among them, gives no error, which finishLoad takes as a fill.
std::optional<AdError> loadResultError(const std::string& name) {
    for (const LoadError& e : kLoadErrors)
        if (name == e.name) return AdError{e.code, e.message};
    return std::nullopt;
}

Core::Core(const AdSettings& s, engine::MainThreadQueue& queue, AdClock clock)
    : settings(s), mainThread(queue), clock_(clock), random_(s.seed),
      rewardedFailuresLeft_(s.failRewardedLoads), interstitialFailuresLeft_(s.failInterstitialLoads) {}

// Both clocks count seconds from zero, so due times compare the same way whichever is in use.
double Core::now() const {
    if (clock_ != AdClock::Real) return drivenNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// The number in the key makes tasks with equal due times run in the order they were scheduled. It
// is also how a replay finds a task, so an added or reordered schedule call shifts the numbers
// that recorded answers refer to.
long Core::schedule(double delay, const char* what, std::function<void(const std::string&)> task,
                    std::string result) {
    const long order = nextOrder_++;
    timeline_.emplace(std::make_pair(now() + delay, order), Task{what, std::move(result), std::move(task)});
    noteNextDue();
    wake_.notify_all();
    return order;
}

void Core::noteNextDue() {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double next = kNever;
    // Minus infinity sends advanceTo down its locked path, where it waits for the running task or
    // the replayed answers. A replayed timeline with no answers left counts as never due, since
    // time alone does not start its tasks.
    if (running_ || (clock_ == AdClock::Replayed && !replayed_.empty()))
        next = -kNever;
    else if (clock_ != AdClock::Replayed && !timeline_.empty())
        next = timeline_.begin()->first.first;
    nextDue_.store(next, std::memory_order_release);
}

Outcome Core::drawLoad(const Advert& advert) {
    // Both draws happen for every load, whatever decides its result, so one setting changed does not
    // shift every later draw.
    std::uniform_real_distribution<double> latency(settings.minLoadSeconds, settings.maxLoadSeconds);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Outcome outcome{latency(random_), std::nullopt};
    const double fill = unit(random_);
    int& failuresLeft =
        advert.kind == AdvertKind::Rewarded ? rewardedFailuresLeft_ : interstitialFailuresLeft_;
    // The order of these checks matters: an empty identifier does not use up a forced failure.
    // With two forced failures, the first two loads that have an identifier fail as network errors
    // and the third is decided by the fill rate.
    if (advert.unitId.empty())
        outcome.error = loadResultError("invalid request");
    else if (failuresLeft > 0)
        --failuresLeft, outcome.error = loadResultError("network error");
    else if (settings.noFill || fill >= settings.fillRate)
        outcome.error = loadResultError("no fill");
    return outcome;
}

void Core::startLoad(const std::shared_ptr<Advert>& advert, const AdRequest& request) {
    using State = Advert::State;
    // One load at a time, and a loaded advert stays loaded until it is shown.
    if (advert->destroyed || (advert->state != State::Created && advert->state != State::Failed)) return;
    advert->state = State::Loading;
    // finishLoad compares this number with the advert's current one, so a result belonging to an
    // earlier load is ignored.
    const long load = ++advert->load;
    lastKeywords = request.keywords;
    (advert->kind == AdvertKind::Rewarded ? counters.rewardedLoads : counters.interstitialLoads) += 1;
    const Outcome outcome = drawLoad(*advert);
    // The result travels with the task, so a replay can hand it the recorded one.
    schedule(
        outcome.latency, "load",
        [this, advert, load](const std::string& result) {
            finishLoad(advert, load, loadResultError(result));
        },
        loadResultName(outcome.error));
}

void Core::finishLoad(const std::shared_ptr<Advert>& advert, long load, const std::optional<AdError>& error) {
    ErrorHandlers failed;
    InterstitialCompletion completion;
    {
        std::lock_guard lock(mutex);
        // A destroyed advert reports nothing more about its load.
        if (advert->destroyed || advert->load != load || advert->state != Advert::State::Loading) return;
        const bool rewarded = advert->kind == AdvertKind::Rewarded;
        if (error) {
            advert->state = Advert::State::Failed;
            if (rewarded) ++counters.rewardedFailures;
            failed = advert->failedToLoad;
        } else {
            advert->state = Advert::State::Loaded;
            if (rewarded) ++counters.rewardedFills;
        }
        // Moved out rather than copied, so one completion cannot be called for two loads.
        completion = std::move(advert->completion);
    }
    if (error) callAll(failed, *error);
    if (completion)
        completion(error ? nullptr : std::make_shared<RewardedInterstitial>(shared_from_this(), advert),
                   error);
}

// Marks the advert as on screen and schedules its end. With a 30 second advert and an early close
// after 5, the close at 5 pays nothing, and the countdown at 30 finds the advert gone and does
// nothing.
bool Core::startShowing(const std::shared_ptr<Advert>& advert) {
    if (advert->destroyed || advert->state != Advert::State::Loaded || onScreen) return false;
    advert->state = Advert::State::Showing;
    advert->shownAt = now();
    advert->rewardPaid = false;
    // Each showing gets a fresh number, which lets endShowing turn away timers left from another
    // one.
    const long presentation = advert->presentation = ++nextPresentation_;
    onScreen = advert;
    schedule(settings.advertSeconds, "countdown", [this, advert, presentation] {
        endShowing(advert, presentation, true, settings.closeWhenWatched);
    });
    if (settings.closeEarlyAfter && *settings.closeEarlyAfter < settings.advertSeconds)
        schedule(*settings.closeEarlyAfter, "close early",
                 [this, advert, presentation] { endShowing(advert, presentation, false, true); });
    return true;
}

// Paying and closing are separate: a countdown without closeWhenWatched pays and leaves the advert
// on screen until a later call closes it. rewardPaid keeps that later call from paying twice.
void Core::endShowing(const std::shared_ptr<Advert>& advert, long presentation, bool pay, bool close) {
    RewardHandlers rewarded;
    Handlers closed;
    {
        std::lock_guard lock(mutex);
        if (onScreen != advert || advert->presentation != presentation) return;
        if (pay && !advert->rewardPaid) {
            advert->rewardPaid = true;
            ++counters.rewards;
            rewarded = advert->rewarded;
        }
        if (close) {
            onScreen.reset();
            advert->state = Advert::State::Done;
            (advert->kind == AdvertKind::Rewarded ? counters.rewardedCloses
                                                  : counters.interstitialDismissals) += 1;
            closed = advert->closed;
            // An advert destroyed while showing keeps its handlers until here. They are released
            // after the copies above are taken, so the last reports still go out.
            if (advert->destroyed) release(*advert);
        }
    }
    // The reward always comes before the close.
    callAll(rewarded, Reward{});
    callAll(closed);
}

void Core::release(Advert& advert) {
    advert.failedToLoad.clear();
    advert.rewarded.clear();
    advert.closed.clear();
    advert.presented.clear();
    advert.failedToPresent.clear();
    advert.completion = nullptr;
}

// A running task counts as busy even with an empty timeline, because its handlers may still
// schedule more. The comparison mirrors nextTask: a task due exactly at the given second is still
// to be run.
bool Core::idleAt(double seconds) const {
    if (running_) return false;
    if (clock_ == AdClock::Replayed) return replayed_.empty();
    return timeline_.empty() || timeline_.begin()->first.first > seconds;
}

std::optional<Core::Timeline::iterator> Core::nextTask() {
    if (clock_ != AdClock::Replayed) {
        if (!timeline_.empty() && timeline_.begin()->first.first <= now()) return timeline_.begin();
        return std::nullopt;
    }
    if (replayed_.empty()) return std::nullopt;
    // Each call uses up one answer and ignores due times. The timeline is sorted by time, so the
    // numbered task has to be searched for.
    const AdAnswer answer = replayed_.front();
    replayed_.pop_front();
    for (auto it = timeline_.begin(); it != timeline_.end(); ++it) {
        if (it->first.second != answer.task) continue;
        if (answer.what != it->second.what) break;
        // An empty recorded result leaves the one drawn at scheduling in place.
        if (!answer.result.empty()) it->second.result = answer.result;
        return it;
    }
    replayProblem_ = "the advertising network has no step " + std::to_string(answer.task) + " (" +
                     answer.what + ") waiting";
    // After a mismatch the remaining answers are dropped, which lets idleAt become true and replay
    // return with the problem.
    replayed_.clear();
    return std::nullopt;
}

void Core::run() {
    std::unique_lock lock(mutex);
    while (!stopping_) {
        if (const auto next = nextTask()) {
            const long order = (*next)->first.second;
            // The task leaves the timeline before the lock is released, since its handlers may
            // schedule others or shutDown may later empty the map.
            Task task = std::move((*next)->second);
            timeline_.erase(*next);
            // Recorded with the result actually handed over, including one replaced by a replay.
            if (keepAnswers) answers_.push_back({order, task.what, task.result});
            running_ = true;
            noteNextDue();
            lock.unlock();
            task.run(task.result); // takes the lock itself; reports run without it
            lock.lock();
            running_ = false;
            noteNextDue();
            continue;
        }
        noteNextDue();
        settled_.notify_all();
        // A real clock sleeps until the earliest due time; the others wait to be woken by
        // advanceTo, replay, schedule or stop. An early wake is harmless, as the loop looks for a
        // task again.
        if (timeline_.empty() || clock_ != AdClock::Real)
            wake_.wait(lock);
        else
            wake_.wait_until(lock,
                             start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(timeline_.begin()->first.first)));
    }
    settled_.notify_all();
}

std::string Core::replay(const std::vector<AdAnswer>& answers) {
    std::unique_lock lock(mutex);
    if (clock_ != AdClock::Replayed || answers.empty()) return {};
    replayProblem_.clear();
    replayed_.assign(answers.begin(), answers.end());
    noteNextDue();
    wake_.notify_all();
    // Must not be called from a handler on the worker: running_ would stay true and the wait would
    // last until stop. The same holds for advanceTo.
    settled_.wait(lock, [&] { return stopping_ || idleAt(drivenNow_); });
    return replayProblem_;
}

std::vector<AdAnswer> Core::takeAnswers() {
    std::lock_guard lock(mutex);
    return std::exchange(answers_, {});
}

// A task already running is finished first; those still waiting stay on the timeline for shutDown
// to drop.
void Core::stop() {
    std::lock_guard lock(mutex);
    stopping_ = true;
    wake_.notify_all();
}

void Core::shutDown() {
    // Moved out under the lock and dropped after it: a handler's captures may take the lock as they go.
    Advert handlers;
    std::shared_ptr<Advert> screen;
    decltype(timeline_) pending;
    {
        std::lock_guard lock(mutex);
        screen = std::move(onScreen);
        if (screen) {
            handlers.failedToLoad = std::move(screen->failedToLoad);
            handlers.rewarded = std::move(screen->rewarded);
            handlers.closed = std::move(screen->closed);
            handlers.presented = std::move(screen->presented);
            handlers.failedToPresent = std::move(screen->failedToPresent);
            handlers.completion = std::move(screen->completion);
            // Moved-from members may still hold something, so they are cleared explicitly.
            release(*screen);
        }
        std::swap(pending, timeline_);
        noteNextDue();
    }
}

// Moves the clock forward, never back. With the next task due at 12.5, a frame at 12.4 just stores
// the time; one at 12.5 wakes the worker and waits for the reports.
void Core::advanceTo(double seconds) {
    if (clock_ == AdClock::Real || seconds < drivenNow_.load()) return;
    // Nothing due by then and the worker idle: most frames. The worker only takes new work from a
    // schedule or a replay, which this thread makes, or which the worker makes while it runs a task.
    if (seconds < nextDue_.load(std::memory_order_acquire)) {
        drivenNow_.store(seconds);
        return;
    }
    std::unique_lock lock(mutex);
    if (seconds < drivenNow_) return;
    drivenNow_ = seconds;
    wake_.notify_all();
    // Every report due by now has been made when this returns.
    settled_.wait(lock, [&] { return stopping_ || idleAt(drivenNow_); });
}

}
