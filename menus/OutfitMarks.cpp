/*
 * Shows the chosen item in three lists by comparing each mark's position with the wardrobe's
 * current index. It keeps no choice of its own: Update reads the indexes and markChosen corrects
 * the marks that disagree.
 */
#include "menus/OutfitMarks.h"

#include "platform/core/Describe.h"

namespace {
// SetActive is called only on marks in the wrong state, so a frame without a change only reads.
// Going from item 2 to item 0 touches just those two marks; an index outside the list hides them
// all.
void markChosen(const std::vector<engine::Ref<engine::GameObject>>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] && marks[i]->activeSelf() != (static_cast<int>(i) == chosen))
            marks[i]->SetActive(static_cast<int>(i) == chosen);
}
}

const engine::TypeInfo& OutfitMarks::describe() {
    using O = OutfitMarks;
    static const engine::TypeInfo info =
        engine::TypeBuilder<O>()
            .FIELD(wardrobe)
            .FIELD(skinMarks)
            .FIELD(shirtMarks)
            .FIELD(pantMarks)
            .validate([](O& o, engine::ValidationContext& v) {
                if (!o.wardrobe) {
                    v.error("wardrobe", "is required");
                    // The checks below read through wardrobe, so they cannot run without it.
                    return;
                }
                if (o.skinMarks.size() != o.wardrobe->skinItem.SkinTextures.size())
                    v.error("skinMarks", "needs one mark per skin");
                if (o.shirtMarks.size() != o.wardrobe->shirtItem.ShirtTextures.size())
                    v.error("shirtMarks", "needs one mark per shirt");
                if (o.pantMarks.size() != o.wardrobe->pantItem.PantTextures.size())
                    v.error("pantMarks", "needs one mark per pair of pants");
            })
            .build();
    return info;
}

// Read every frame: the choice changes through the wardrobe's buttons, which know nothing of marks.
void OutfitMarks::Update() {
    if (!wardrobe) return;
    markChosen(skinMarks, wardrobe->skinItem.SkinIndex);
    markChosen(shirtMarks, wardrobe->shirtItem.ShirtIndex);
    markChosen(pantMarks, wardrobe->pantItem.PantIndex);
}
