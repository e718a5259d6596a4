/*
 * Loads pictures, cursors and icons from the compiled-in Qt resource tree, and composes masked
 * bitmaps. Each loader first calls InitResources, whose function-local static registers the
 * resources exactly once. Bitmaps are found under :/bitmaps/ by name, cursors under :/cursors/ by
 * number, and icons under :/icons/NUMBER/SIZE.
 */
#include "ui/application/Resources.h"

#include "ui/widgets/QtText.h"

#include <QFile>
#include <QPixmap>

// Outside any namespace, as the resource initialiser is declared.
static void RegisterCompiledResources()
{
    Q_INIT_RESOURCE(vormel);
}

namespace {

struct TCursorHotSpot
{
    int id;
    int x;
    int y;
};

// Where each cursor points: the arrow's tip, or the middle of the split bars.
constexpr TCursorHotSpot HotSpots[] = {{52, 0, 0}, {53, 0, 0}, {54, 15, 15}};

constexpr int IconSizes[] = {32, 64};

bool IsMaskWhite(const QImage& mask, int x, int y)
{
    // Pixels outside the mask's bounds count as black, so a mask smaller than the picture leaves
    // the rest of the picture over black.
    return x < mask.width() && y < mask.height() && qGray(mask.pixel(x, y)) >= 128;
}

} // namespace

void InitResources()
{
    // A static's initialiser runs only once, even when the first calls come at the same time, so
    // registration never repeats.
    static const bool registered = (RegisterCompiledResources(), true);
    (void)registered;
}

QImage LoadBitmap(const SubString& name)
{
    InitResources();
    QString resource = ToQString(name);
    // "#61" and "61" reach the same file; a lone "#" leaves an empty name, which gives a null
    // image.
    if (resource.startsWith(QLatin1Char('#')))
        resource.remove(0, 1);
    if (resource.isEmpty())
        return QImage();
    return QImage(QStringLiteral(":/bitmaps/") + resource);
}

QCursor LoadCursor(int id)
{
    InitResources();
    // Only ids listed in HotSpots load a picture; any other id gets the standard arrow, so a new
    // cursor needs an entry there.
    for (const auto& spot : HotSpots) {
        if (spot.id == id)
            return QCursor(QPixmap(QStringLiteral(":/cursors/%1").arg(id)), spot.x, spot.y);
    }
    return QCursor(Qt::ArrowCursor);
}

QIcon LoadIcon(int id)
{
    InitResources();
    QIcon icon;
    for (int size : IconSizes) {
        const QString file = QStringLiteral(":/icons/%1/%2").arg(id).arg(size);
        // Missing sizes are skipped, so an id with no files gives an empty icon.
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QImage MaskedImage(const QImage& picture, const QImage& mask, QColor back)
{
    // The RGB32 result drops any alpha the picture has.
    QImage result(picture.size(), QImage::Format_RGB32);
    const QRgb backRgb = back.rgb();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Example: with back (200,200,200) and a white mask, picture (10,0,255) gives
            // (202,200,255); where the mask is black it stays (10,0,255).
            const QRgb under = IsMaskWhite(mask, x, y) ? backRgb : qRgb(0, 0, 0);
            const QRgb over = picture.pixel(x, y);
            result.setPixel(x, y,
                            qRgb(qRed(under) | qRed(over), qGreen(under) | qGreen(over),
                                 qBlue(under) | qBlue(over)));
        }
    }
    return result;
}
