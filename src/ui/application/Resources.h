#pragma once

#include "core/strings/String.h"

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>

// The program's pictures, cursors, icon and help pages, compiled in from
// resources/ (vormel.qrc).

// Makes the compiled-in resources available; every loader below calls it.
void InitResources();

// A bitmap by its resource name ("bmpToolbar"), or "#" and the number of a
// numbered one ("#61"); a null image when there is none.
QImage LoadBitmap(const SubString& name);
// The numbered cursors.
namespace CursorId {
constexpr int Drop = 52;
constexpr int NoDrop = 53;
constexpr int Split = 54;
} // namespace CursorId

// A cursor by number (CursorId); the arrow for any other.
QCursor LoadCursor(int id);
// The program's own icon.
constexpr int ProgramIcon = 21;
// An icon by number (ProgramIcon, for one), in every size it is drawn in.
QIcon LoadIcon(int id);

// A picture drawn through its 1-bit mask onto the back colour: where the mask
// is white the back colour ORed with the picture, elsewhere the picture.
QImage MaskedImage(const QImage& picture, const QImage& mask, QColor back);
