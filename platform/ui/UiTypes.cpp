/*
 * Adds the UI components to the type registry; Widget, which is declared abstract, is not
 * registered itself.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPanel.h"

namespace engine {

void registerUiTypes(TypeRegistry& types) {
    types.add<Canvas>();
    types.add<Text>();
    types.add<Image>();
    types.add<Button>();
    types.add<Slider>();
    types.add<UiPanel>();
}

}
