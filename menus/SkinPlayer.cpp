/*
 * Applies the chosen skin to the materials, saves the choice and switches the power markers; it
 * also writes to the shirt and pants materials of the same wardrobe, so those records must be
 * filled in first.
 */
#include "menus/SkinPlayer.h"

#include "menus/Garment.h"
#include "menus/PlayerInApp.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::RecordInfo& SkinPlayer::describe() {
    using S = SkinPlayer;
    static const engine::RecordInfo info = engine::RecordBuilder<S>()
                                               .FIELD(MatSkin)
                                               .FIELD(SkinIndex)
                                               .FIELD(_SkinIndex)
                                               .FIELD(SkinTextures)
                                               .FIELD(TxtPrice)
                                               .FIELD(inApp)
                                               .FIELD(SkinTxt)
                                               .FIELD(LockSkin)
                                               .FIELD(P_Power)
                                               .FIELD(peviouseindex)
                                               .build();
    return info;
}

void SkinPlayer::SkinActiveFunc() {
    const std::shared_ptr<engine::Texture>& skin = SkinTextures[SkinIndex];
    MatSkin->mainTexture = skin;
    garment::showFree(TxtPrice);
    garment::showFree(inApp->_TotalPricePlayer);
    inApp->world().prefs().SetInt(_SkinIndex, SkinIndex);
    // Index 0 means nothing is worn there, so that material has to follow the skin. With shirt 0
    // and pants 2, the shirt material changes and the pants keep their texture.
    if (inApp->shirtItem.ShirtIndex == 0) inApp->shirtItem.MatShirt->mainTexture = skin;
    if (inApp->pantItem.PantIndex == 0) inApp->pantItem.MatPant->mainTexture = skin;
}

void SkinPlayer::PlayerSpeedFunc(int i) {
    // Hiding comes before showing, so choosing the same marker again leaves it visible.
    P_Power[peviouseindex]->SetActive(false);
    peviouseindex = i;
    P_Power[i]->SetActive(true);
}
