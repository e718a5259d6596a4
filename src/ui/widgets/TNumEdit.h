#pragma once

#include <QLineEdit>

// An edit field for a small count: at most 4 characters, and only the digits
// 0 to 9 are taken; every other character typed or pasted is ignored.
class TNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int MaxDigits = 4;

    explicit TNumEdit(QWidget* parent);
};
