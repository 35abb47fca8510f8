/*
 * Forwards the game's calls to one detail::Core, which the SDK object, its worker thread and the
 * adverts made here hold jointly. Where a call touches the core's state directly, it takes the
 * core's mutex first; advanceTo, takeAnswers and replay call the core without taking it here.
 * Initialisation and a viewer's close or watch are scheduled on the core as named steps, so the
 * call returns before their effect.
 */
#include "platform/adsdk/AdSdk.h"

namespace adsdk {

// The worker's lambda holds its own share of the core. It copies core_, so core_ has to stay
// declared before worker_ in the class.
AdSdk::AdSdk(const AdSettings& settings, engine::MainThreadQueue& mainThread, AdClock clock)
    : core_(std::make_shared<detail::Core>(settings, mainThread, clock)),
      worker_([core = core_] { core->run(); }) {}

// The order matters: join() returns only after run() has, so shutDown() works on a core the worker
// has left. Destroying a thread that was never joined would end the program.
AdSdk::~AdSdk() {
    core_->stop();
    worker_.join();
    core_->shutDown();
}

void AdSdk::setRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(core_->mutex);
    core_->configuration = configuration;
}

RequestConfiguration AdSdk::requestConfiguration() const {
    std::lock_guard lock(core_->mutex);
    return core_->configuration;
}

void AdSdk::initialize(std::function<void(const InitStatus&)> completion) {
    std::lock_guard lock(core_->mutex);
    ++core_->counters.initialisations;
    core_->schedule(core_->settings.initSeconds, "ready", [completion = std::move(completion)] {
        // An empty completion is allowed: the step still runs and only the call is skipped.
        if (completion) completion(InitStatus{});
    });
}

void AdSdk::runOnMainThread(std::function<void()> action) {
    core_->mainThread.post(std::move(action));
}

std::shared_ptr<RewardedAdvert> AdSdk::createRewardedAdvert(const std::string& unitId) {
    auto advert = std::make_shared<detail::Advert>();
    advert->kind = AdvertKind::Rewarded;
    advert->unitId = unitId;
    return std::make_shared<RewardedAdvert>(core_, std::move(advert));
}

void AdSdk::loadRewardedInterstitial(
    const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedInterstitial>, std::optional<AdError>)> completion) {
    auto advert = std::make_shared<detail::Advert>();
    advert->kind = AdvertKind::RewardedInterstitial;
    advert->unitId = unitId;
    advert->completion = std::move(completion);
    // The lock is taken only now because nothing else could reach the new advert before startLoad.
    // Its completion is already in place by then.
    std::lock_guard lock(core_->mutex);
    core_->startLoad(advert, request);
}

std::optional<ShownAdvert> AdSdk::shown() const {
    std::lock_guard lock(core_->mutex);
    const auto& advert = core_->onScreen;
    if (!advert) return std::nullopt;
    // An advert shown at 10.0 and asked about at 13.5 gives 3.5 seconds; with the default settings
    // it is then neither closable (5) nor earned (15).
    return ShownAdvert{advert->kind,
                       advert->unitId,
                       core_->now() - advert->shownAt,
                       core_->settings.advertSeconds,
                       core_->settings.closableAfter,
                       advert->rewardPaid};
}

bool AdSdk::closeShown() {
    return endShown(false);
}

bool AdSdk::watchShown() {
    return endShown(true);
}

// True means an advert was on screen at the call, not that it has closed: the close is a step
// scheduled with no delay.
bool AdSdk::endShown(bool pay) {
    std::lock_guard lock(core_->mutex);
    auto advert = core_->onScreen;
    if (!advert) return false;
    detail::Core* core = core_.get();
    // Read now, so the step names the showing that was on screen at the call even if the advert's
    // number has changed when it runs.
    const long presentation = advert->presentation;
    core->schedule(
        0.0, "viewer",
        [core, advert, presentation, pay](const std::string&) {
            core->endShowing(advert, presentation, pay, true);
        },
        pay ? "watch" : "close");
    return true;
}

void AdSdk::advanceTo(double seconds) {
    core_->advanceTo(seconds);
}

void AdSdk::keepAnswers() {
    std::lock_guard lock(core_->mutex);
    core_->keepAnswers = true;
}

std::vector<AdAnswer> AdSdk::takeAnswers() {
    return core_->takeAnswers();
}

std::string AdSdk::replay(const std::vector<AdAnswer>& answers) {
    return core_->replay(answers);
}

AdCounters AdSdk::counters() const {
    std::lock_guard lock(core_->mutex);
    return core_->counters;
}

std::vector<std::string> AdSdk::lastKeywords() const {
    std::lock_guard lock(core_->mutex);
    return core_->lastKeywords;
}

}
