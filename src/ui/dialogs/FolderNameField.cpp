/*
 * Sets a folder-name field to at most 20 characters. After each edit it passes the text to the
 * program's String and back, and puts the result in the field with the cursor where it was.
 */
#include "ui/dialogs/FolderNameField.h"

#include "ui/widgets/QtText.h"

#include <QLineEdit>

namespace {
constexpr int MaxFolderName = 20;
}

void SetUpFolderNameField(QLineEdit& field)
{
    field.setMaxLength(MaxFolderName);
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field](const QString& text) {
        // The names become file names through the program's own character set.
        const QString converted = ToQString(FromQString(text));
        if (converted == text)
            return;
        const int cursor = field.cursorPosition();
        field.setText(converted);
        // The converted text may be shorter than the old cursor position, so the cursor is clamped
        // to its end.
        field.setCursorPosition(std::min(cursor, int(converted.size())));
    });
}
