/*
 * Stores numeric control ids as a dynamic Qt property and finds controls by them.
 */
#include "ui/widgets/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* IdProperty = "controlId";
}

void SetControlId(QWidget* control, int id)
{
    control->setProperty(IdProperty, id);
}

int ControlId(const QWidget* control)
{
    // A missing property converts to 0.
    return control->property(IdProperty).toInt();
}

QWidget* FindControl(const QWidget* dialog, int id)
{
    // findChildren searches recursively, so controls inside group boxes are found; with a
    // duplicate id the first one found is returned.
    const auto children = dialog->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (ControlId(child) == id)
            return child;
    }
    return nullptr;
}
