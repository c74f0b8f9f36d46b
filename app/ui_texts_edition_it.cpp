// Linked into the Italian edition only.
#include "app/ui_texts.h"

namespace app {

const UiTextTable& UiTexts() { return kItalianTexts; }

}  // namespace app
