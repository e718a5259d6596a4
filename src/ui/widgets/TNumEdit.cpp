/*
 * Caps the length at MaxDigits, and the validator accepts only runs of the digits 0 to 9, the
 * empty text included.
 */
#include "ui/widgets/TNumEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(MaxDigits);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}
