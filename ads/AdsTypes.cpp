/*
 * Adds the advertising controller to the type registry it is handed.
 */
#include "ads/AdsTypes.h"

#include "ads/GoogleAdMobController.h"
#include "platform/core/TypeRegistry.h"

void registerAdsTypes(engine::TypeRegistry& types) {
    types.add<GoogleAdMobController>();
}
