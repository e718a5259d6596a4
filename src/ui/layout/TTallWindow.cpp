/*
 * Gives a window's content rectangle; for a tall window it is raised by the shown top and given
 * the full height.
 */
#include "ui/layout/TTallWindow.h"

#include <QWidget>

QRect FullGeometry(const QWidget& window)
{
    const auto* tall = dynamic_cast<const TTallWindow*>(&window);
    if (!tall)
        return window.geometry();
    return QRect(window.x(), window.y() - tall->ShownTop(), window.width(), tall->FullHeight());
}
