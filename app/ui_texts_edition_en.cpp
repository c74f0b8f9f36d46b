// Linked into the English edition only.
#include "app/ui_texts.h"

namespace app {

const UiTextTable& UiTexts() { return kEnglishTexts; }

}  // namespace app
