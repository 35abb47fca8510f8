/*
 * Wears and saves the chosen pants through garment::dress. The list cannot do this alone: it
 * reaches the chosen skin, the preferences and the total cost text through inApp, the wardrobe
 * that owns it.
 */
#include "menus/PantPlayer.h"

#include "menus/Garment.h"
#include "menus/PlayerInApp.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::RecordInfo& PantPlayer::describe() {
    using S = PantPlayer;
    static const engine::RecordInfo info = engine::RecordBuilder<S>()
                                               .FIELD(MatPant)
                                               .FIELD(PantIndex)
                                               .FIELD(_PantIndex)
                                               .FIELD(PantTextures)
                                               .FIELD(TxtPrice)
                                               .FIELD(inApp)
                                               .FIELD(PantTxt)
                                               .FIELD(LockPant)
                                               .build();
    return info;
}

// The references must be set, and both PantIndex and the wardrobe's SkinIndex must be within their
// lists, before this is called. The skin's texture is looked up for any pants, though only pants 0
// wear it.
void PantPlayer::PantActiveFunc() {
    const SkinPlayer& skins = inApp->skinItem;
    garment::dress(*MatPant, PantTextures, PantIndex, skins.SkinTextures[skins.SkinIndex], _PantIndex,
                   inApp->world().prefs());
    garment::showFree(TxtPrice);
    garment::showFree(inApp->_TotalPricePlayer);
}
