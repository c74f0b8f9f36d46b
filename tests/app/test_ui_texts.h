#pragma once
// The texts the shell tests run with: UiTexts() gives whatever table
// CurrentTestTexts points at, kTestTexts unless a test picks another.

#include "app/ui_texts.h"

namespace qrvn_test {

// Unlike either edition, so a test sees the shell take each text from the
// table; with a carriage return and letters outside ASCII where the
// editions have them.
extern const app::UiTextTable kTestTexts;
extern const app::UiTextTable* CurrentTestTexts;

}  // namespace qrvn_test
