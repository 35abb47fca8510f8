#include "platform/adsdk/AdCore.h"

#include "platform/adsdk/RewardedInterstitial.h"

namespace adsdk::detail {

namespace {
template <class List, class... A> void callAll(const List& handlers, const A&... args) {
    for (const auto& handler : handlers)
        if (handler) handler(args...);
}
}

Core::Core(const AdSettings& s, engine::MainThreadQueue& queue, AdClock clock)
    : settings(s), mainThread(queue), clock_(clock), random_(s.seed),
      rewardedFailuresLeft_(s.failRewardedLoads), interstitialFailuresLeft_(s.failInterstitialLoads) {}

double Core::now() const {
    if (clock_ == AdClock::Driven) return drivenNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Core::schedule(double delay, std::function<void()> task) {
    const double due = now() + delay;
    timeline_.push({due, nextOrder_++, std::move(task)});
    if (!running_) noteNextDue();
    wake_.notify_all();
}

void Core::noteNextDue() {
    nextDue_.store(running_            ? -std::numeric_limits<double>::infinity()
                   : timeline_.empty() ? std::numeric_limits<double>::infinity()
                                       : timeline_.top().due,
                   std::memory_order_release);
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
    if (advert.unitId.empty())
        outcome.error = AdError{AdError::Code::InvalidRequest, "the advert unit identifier is empty"};
    else if (failuresLeft > 0)
        --failuresLeft, outcome.error = AdError{AdError::Code::NetworkError, "the network did not answer"};
    else if (settings.noFill || fill >= settings.fillRate)
        outcome.error = AdError{AdError::Code::NoFill, "no advert to show"};
    return outcome;
}

void Core::startLoad(const std::shared_ptr<Advert>& advert, const AdRequest& request) {
    using State = Advert::State;
    // One load at a time, and a loaded advert stays loaded until it is shown.
    if (advert->destroyed || (advert->state != State::Created && advert->state != State::Failed)) return;
    advert->state = State::Loading;
    const long load = ++advert->load;
    lastKeywords = request.keywords;
    (advert->kind == AdvertKind::Rewarded ? counters.rewardedLoads : counters.interstitialLoads) += 1;
    const Outcome outcome = drawLoad(*advert);
    schedule(outcome.latency, [this, advert, load, outcome] { finishLoad(advert, load, outcome); });
}

void Core::finishLoad(const std::shared_ptr<Advert>& advert, long load, const Outcome& outcome) {
    ErrorHandlers failed;
    InterstitialCompletion completion;
    {
        std::lock_guard lock(mutex);
        // A destroyed advert reports nothing more about its load.
        if (advert->destroyed || advert->load != load || advert->state != Advert::State::Loading) return;
        const bool rewarded = advert->kind == AdvertKind::Rewarded;
        if (outcome.error) {
            advert->state = Advert::State::Failed;
            if (rewarded) ++counters.rewardedFailures;
            failed = advert->failedToLoad;
        } else {
            advert->state = Advert::State::Loaded;
            if (rewarded) ++counters.rewardedFills;
        }
        completion = std::move(advert->completion);
    }
    if (outcome.error) callAll(failed, *outcome.error);
    if (completion)
        completion(outcome.error ? nullptr
                                 : std::make_shared<RewardedInterstitial>(shared_from_this(), advert),
                   outcome.error);
}

bool Core::startShowing(const std::shared_ptr<Advert>& advert) {
    if (advert->destroyed || advert->state != Advert::State::Loaded || onScreen) return false;
    advert->state = Advert::State::Showing;
    advert->shownAt = now();
    advert->rewardPaid = false;
    const long presentation = advert->presentation = ++nextPresentation_;
    onScreen = advert;
    schedule(settings.advertSeconds, [this, advert, presentation] {
        endShowing(advert, presentation, true, settings.closeWhenWatched);
    });
    if (settings.closeEarlyAfter && *settings.closeEarlyAfter < settings.advertSeconds)
        schedule(*settings.closeEarlyAfter,
                 [this, advert, presentation] { endShowing(advert, presentation, false, true); });
    return true;
}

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

bool Core::idleAt(double seconds) const {
    return !running_ && (timeline_.empty() || timeline_.top().due > seconds);
}

void Core::run() {
    std::unique_lock lock(mutex);
    while (!stopping_) {
        if (!timeline_.empty() && timeline_.top().due <= now()) {
            std::function<void()> task = timeline_.top().run;
            timeline_.pop();
            running_ = true;
            noteNextDue();
            lock.unlock();
            task(); // takes the lock itself; reports run without it
            lock.lock();
            running_ = false;
            noteNextDue();
            continue;
        }
        settled_.notify_all();
        if (timeline_.empty() || clock_ == AdClock::Driven)
            wake_.wait(lock);
        else
            wake_.wait_until(lock, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(timeline_.top().due)));
    }
    settled_.notify_all();
}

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
            release(*screen);
        }
        std::swap(pending, timeline_);
        noteNextDue();
    }
}

void Core::advanceTo(double seconds) {
    if (clock_ != AdClock::Driven || seconds < drivenNow_.load()) return;
    // Nothing due by then and the worker idle: most frames. The worker only takes new work from a
    // schedule, which this thread makes or which the worker makes while it runs a task.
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
