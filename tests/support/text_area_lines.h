#pragma once
// What a text area shows, line by line.

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace qrvn_test {

// The lines of the area's text, the last one empty when the text ends with
// a line end.
inline QStringList LinesOf(const QTextEdit* area) {
    QStringList lines;
    for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

}  // namespace qrvn_test
