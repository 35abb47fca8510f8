#include "menus/PantPlayer.h"

#include "menus/Garment.h"
#include "menus/PlayerInApp.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::RecordInfo& PantPlayer::describe() {
    using S = PantPlayer;
    static const engine::RecordInfo info = engine::RecordBuilder<S>("PantPlayer")
                                               .field("MatPant", &S::MatPant)
                                               .field("PantIndex", &S::PantIndex)
                                               .field("_PantIndex", &S::_PantIndex)
                                               .field("PantTextures", &S::PantTextures)
                                               .field("TxtPrice", &S::TxtPrice)
                                               .field("inApp", &S::inApp)
                                               .field("PantTxt", &S::PantTxt)
                                               .field("LockPant", &S::LockPant)
                                               .build();
    return info;
}

void PantPlayer::PantActiveFunc() {
    const SkinPlayer& skins = inApp->skinItem;
    garment::dress(*MatPant, PantTextures, PantIndex, skins.SkinTextures[skins.SkinIndex], _PantIndex,
                   inApp->world().prefs());
    garment::showFree(TxtPrice);
    garment::showFree(inApp->_TotalPricePlayer);
}
