#include "ads/GoogleAdMobController.h"

#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

engine::Ref<GoogleAdMobController> GoogleAdMobController::ins;

namespace {
// The one targeting keyword of every request.
constexpr const char* kKeyword = "corvalenta-game";

adsdk::AdRequest newRequest() {
    adsdk::AdRequest request;
    request.keywords = {kKeyword};
    return request;
}
}

const engine::TypeInfo& GoogleAdMobController::describe() {
    using C = GoogleAdMobController;
    static const engine::TypeInfo info =
        engine::TypeBuilder<C>()
            .FIELD(AdRewardeVideoId)
            .FIELD(AdRewardeInterStatiallId)
            .METHOD(ShowRewardedAd)
            .METHOD(RequestAndLoadRewardedAd)
            .METHOD(RequestAndLoadRewardedInterstitialAd)
            .METHOD(ShowRewardedInterstitialAd)
            .validate([](C& c, engine::ValidationContext& v) {
                if (c.AdRewardeVideoId.empty())
                    v.error("AdRewardeVideoId", "the rewarded advert unit is required");
                if (c.AdRewardeInterStatiallId.empty())
                    v.error("AdRewardeInterStatiallId", "the rewarded interstitial unit is required");
            })
            .build();
    return info;
}

void GoogleAdMobController::Awake() {
    if (ins && ins.get() != this) {
        // One controller for the run: a scene that carries another loses it at once.
        world().Destroy(gameObject());
        return;
    }
    ins = this;
    world().DontDestroyOnLoad(gameObject());
}

void GoogleAdMobController::Start() {
    adsdk::AdSdk* ads = sdk();
    if (!ads) {
        world().log().error(gameObject().name + ": there is no advertising SDK; no adverts will load");
        return;
    }
    adsdk::RequestConfiguration configuration;
    configuration.childDirectedTreatment = adsdk::ChildDirected::Unspecified;
    ads->setRequestConfiguration(configuration);
    ads->initialize([ads, self = engine::Ref<GoogleAdMobController>(this)](const adsdk::InitStatus&) {
        ads->runOnMainThread([self] {
            if (!self) return;
            self->RequestAndLoadRewardedAd();
            self->RequestAndLoadRewardedInterstitialAd();
        });
    });
}

void GoogleAdMobController::OnDestroy() {
    // Lets the SDK drop the handlers (and a pending reward request) held for this controller.
    if (rewardedAd) rewardedAd->destroy();
}

adsdk::AdSdk* GoogleAdMobController::sdk() const {
    auto* adverts = world().system<engine::AdvertSystem>();
    return adverts ? &adverts->sdk() : nullptr;
}

std::function<void()> GoogleAdMobController::onMainThread(void (GoogleAdMobController::*method)()) {
    // Runs on the SDK's thread: it only copies the handle across, never reads it there.
    return [ads = sdk(), self = engine::Ref<GoogleAdMobController>(this), method] {
        ads->runOnMainThread([self, method] {
            if (self) (self.get()->*method)();
        });
    };
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    adsdk::AdSdk* ads = sdk();
    if (!ads) return;
    // A replaced advert is released, not dropped: it would keep its handlers and its load alive.
    if (rewardedAd) rewardedAd->destroy();
    pendingReward_.reset();
    rewardedAd = ads->createRewardedAdvert(AdRewardeVideoId);
    const std::function<void()> reload = onMainThread(&GoogleAdMobController::RequestAndLoadRewardedAd);
    rewardedAd->onFailedToLoad([reload](const adsdk::AdError&) { reload(); });
    rewardedAd->onClosed(reload);
    rewardedAd->load(newRequest());
}

void GoogleAdMobController::LoadandRewardFunc(RewardCallback OnReward) {
    if (!rewardedAd) return;
    // One pending request per advert: one watched advert pays one reward.
    if (pendingReward_ && pendingReward_->advert() == rewardedAd) return;
    if (!rewardedAd->isLoaded()) {
        // The SDK would show nothing; a handler left on it would pay again for a later request.
        world().log().info(gameObject().name + ": the rewarded advert has not loaded yet");
        return;
    }
    auto request = std::make_shared<RewardRequest>(std::move(OnReward), this, rewardedAd);
    pendingReward_ = request;
    // Subscribed before the show, so a reward reported at once is not missed.
    rewardedAd->onReward([ads = sdk(), request](const adsdk::Reward&) {
        ads->runOnMainThread([request] { request->handleReward(); });
    });
    rewardedAd->show();
}

void GoogleAdMobController::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->show();
}

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    adsdk::AdSdk* ads = sdk();
    if (!ads) return;
    ads->loadRewardedInterstitial(
        AdRewardeInterStatiallId, newRequest(),
        [ads, self = engine::Ref<GoogleAdMobController>(this)](
            std::shared_ptr<adsdk::RewardedInterstitial> advert, std::optional<adsdk::AdError> error) {
            // A failed load is not retried.
            if (error) return;
            ads->runOnMainThread([self, advert] {
                if (self) self->interstitialLoaded(advert);
            });
        });
}

void GoogleAdMobController::interstitialLoaded(const std::shared_ptr<adsdk::RewardedInterstitial>& advert) {
    rewardedInterstitialAd = advert;
    // Being presented asks nothing of the controller; its end, either way, lets the handle go.
    // The advert's own handlers hold it weakly: it would otherwise keep itself alive.
    auto ended = [ads = sdk(), self = engine::Ref<GoogleAdMobController>(this),
                  weak = std::weak_ptr<adsdk::RewardedInterstitial>(advert)] {
        ads->runOnMainThread([self, advert = weak] {
            if (self) self->interstitialEnded(advert);
        });
    };
    advert->onDismissed(ended);
    advert->onFailedToPresent([ended](const adsdk::AdError&) { ended(); });
}

void GoogleAdMobController::interstitialEnded(const std::weak_ptr<adsdk::RewardedInterstitial>& advert) {
    // Only the advert that ended: a newer one loaded meanwhile stays.
    if (rewardedInterstitialAd && rewardedInterstitialAd == advert.lock()) rewardedInterstitialAd.reset();
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd) rewardedInterstitialAd->show(nullptr);
}
