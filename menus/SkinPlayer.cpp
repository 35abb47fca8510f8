#include "menus/SkinPlayer.h"

#include "menus/Garment.h"
#include "menus/PlayerInApp.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::RecordInfo& SkinPlayer::describe() {
    using S = SkinPlayer;
    static const engine::RecordInfo info = engine::RecordBuilder<S>("SkinPlayer")
                                               .field("MatSkin", &S::MatSkin)
                                               .field("SkinIndex", &S::SkinIndex)
                                               .field("_SkinIndex", &S::_SkinIndex)
                                               .field("SkinTextures", &S::SkinTextures)
                                               .field("TxtPrice", &S::TxtPrice)
                                               .field("inApp", &S::inApp)
                                               .field("SkinTxt", &S::SkinTxt)
                                               .field("LockSkin", &S::LockSkin)
                                               .field("P_Power", &S::P_Power)
                                               .field("peviouseindex", &S::peviouseindex)
                                               .build();
    return info;
}

void SkinPlayer::SkinActiveFunc() {
    const std::shared_ptr<engine::Texture>& skin = SkinTextures[SkinIndex];
    MatSkin->mainTexture = skin;
    garment::showFree(TxtPrice);
    garment::showFree(inApp->_TotalPricePlayer);
    inApp->world().prefs().SetInt(_SkinIndex, SkinIndex);
    if (inApp->shirtItem.ShirtIndex == 0) inApp->shirtItem.MatShirt->mainTexture = skin;
    if (inApp->pantItem.PantIndex == 0) inApp->pantItem.MatPant->mainTexture = skin;
}

void SkinPlayer::PlayerSpeedFunc(int i) {
    P_Power[peviouseindex]->SetActive(false);
    peviouseindex = i;
    P_Power[i]->SetActive(true);
}
