#include <QFont>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include "gui.h"
#include "gui_text.h"

namespace platform {

TGuiFont LoadFont(const std::string& face, int points, bool bold) { return TGuiFont{face, points, bold}; }

void SetGadgetFont(TGadget* gadget, const TGuiFont& font) {
    QWidget* widget = gadget->Widget();
    QFont qfont(ToQString(font.face));
    // Character height in pixels as the system derives it from points:
    // points * dpi / 72, truncated.
    qfont.setPixelSize(std::max(1, font.points * widget->logicalDpiY() / 72));
    qfont.setBold(font.bold);
    widget->setFont(qfont);
    if (auto* area = qobject_cast<QTextEdit*>(widget)) area->setCurrentFont(qfont);
}

void AddText(TGadget* textArea, const std::string& text) {
    auto* area = qobject_cast<QTextEdit*>(textArea->Widget());
    if (area == nullptr) return;
    QString qtext = ToQString(text);
    // A carriage return ends a paragraph, as in the system's rich-edit control.
    qtext.replace(QChar(u'\r'), QChar::ParagraphSeparator);
    QTextCursor cursor = area->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(qtext);
    area->setTextCursor(cursor);
}

}  // namespace platform
