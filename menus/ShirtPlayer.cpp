#include "menus/ShirtPlayer.h"

#include "menus/Garment.h"
#include "menus/PlayerInApp.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::RecordInfo& ShirtPlayer::describe() {
    using S = ShirtPlayer;
    static const engine::RecordInfo info = engine::RecordBuilder<S>("ShirtPlayer")
                                               .field("MatShirt", &S::MatShirt)
                                               .field("ShirtIndex", &S::ShirtIndex)
                                               .field("_ShirtIndex", &S::_ShirtIndex)
                                               .field("ShirtTextures", &S::ShirtTextures)
                                               .field("TxtPrice", &S::TxtPrice)
                                               .field("inApp", &S::inApp)
                                               .field("ShirtPriceTxt", &S::ShirtPriceTxt)
                                               .field("LockShirt", &S::LockShirt)
                                               .build();
    return info;
}

void ShirtPlayer::ShirtActiveFunc() {
    const SkinPlayer& skins = inApp->skinItem;
    garment::dress(*MatShirt, ShirtTextures, ShirtIndex, skins.SkinTextures[skins.SkinIndex], _ShirtIndex,
                   inApp->world().prefs());
    garment::showFree(TxtPrice);
    garment::showFree(inApp->_TotalPricePlayer);
}
