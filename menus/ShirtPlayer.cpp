/*
 * Registers the shirt record's fields with the engine and dresses the shirt material from
 * ShirtIndex, reaching the chosen skin and the preferences through the wardrobe that inApp points
 * to.
 */
#include "menus/ShirtPlayer.h"

#include "menus/Garment.h"
#include "menus/PlayerInApp.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::RecordInfo& ShirtPlayer::describe() {
    using S = ShirtPlayer;
    static const engine::RecordInfo info = engine::RecordBuilder<S>()
                                               .FIELD(MatShirt)
                                               .FIELD(ShirtIndex)
                                               .FIELD(_ShirtIndex)
                                               .FIELD(ShirtTextures)
                                               .FIELD(TxtPrice)
                                               .FIELD(inApp)
                                               .FIELD(ShirtPriceTxt)
                                               .FIELD(LockShirt)
                                               .build();
    return info;
}

void ShirtPlayer::ShirtActiveFunc() {
    const SkinPlayer& skins = inApp->skinItem;
    // The skin's texture goes along because shirt 0 is worn as the skin's hide, so
    // skinItem.SkinIndex must be set first. It indexes SkinTextures unchecked.
    garment::dress(*MatShirt, ShirtTextures, ShirtIndex, skins.SkinTextures[skins.SkinIndex], _ShirtIndex,
                   inApp->world().prefs());
    garment::showFree(TxtPrice);
    garment::showFree(inApp->_TotalPricePlayer);
}
