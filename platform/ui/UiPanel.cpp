/*
 * Describes the panel's two button references and finds a widget's panel by climbing from its own
 * object through its parents to the first UiPanel.
 */
#include "platform/ui/UiPanel.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace engine {

const TypeInfo& UiPanel::describe() {
    static const TypeInfo info = TypeBuilder<UiPanel>().FIELD(mainButton).FIELD(backButton).build();
    return info;
}

UiPanel* panelOf(const Widget& widget) {
    for (const Transform* t = &widget.transform(); t; t = t->parent())
        if (auto* panel = t->gameObject().GetComponent<UiPanel>()) return panel;
    return nullptr;
}

}
