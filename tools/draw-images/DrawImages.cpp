// Draws the program's bitmaps, cursors and icon into PNG files.
//
//   ninja -C build vormel-draw-images && build/tools/vormel-draw-images resources/images
//
// Everything is pixel art in the sixteen colours of the VGA palette, drawn from
// the character pictures below, so that a picture can be changed and redrawn.
// Pictures shown through a mask come as a pair: the picture, black wherever it
// is transparent, and a 1-bit mask, white there and black where it shows.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVector>

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

using TPicture = std::vector<const char*>;

// The VGA colours by letter; '.' is transparent.
QRgb ColourOf(char c)
{
    switch (c) {
    case 'K':
        return qRgb(0, 0, 0);
    case 'M':
        return qRgb(128, 0, 0);
    case 'E':
        return qRgb(0, 128, 0);
    case 'O':
        return qRgb(128, 128, 0);
    case 'N':
        return qRgb(0, 0, 128);
    case 'P':
        return qRgb(128, 0, 128);
    case 'T':
        return qRgb(0, 128, 128);
    case 'S':
        return qRgb(192, 192, 192);
    case 'G':
        return qRgb(128, 128, 128);
    case 'R':
        return qRgb(255, 0, 0);
    case 'L':
        return qRgb(0, 255, 0);
    case 'Y':
        return qRgb(255, 255, 0);
    case 'B':
        return qRgb(0, 0, 255);
    case 'F':
        return qRgb(255, 0, 255);
    case 'A':
        return qRgb(0, 255, 255);
    case 'W':
        return qRgb(255, 255, 255);
    default:
        return qRgba(0, 0, 0, 0);
    }
}

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Silver = qRgb(192, 192, 192);
const QRgb Gray = qRgb(128, 128, 128);

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

int WidthOf(const TPicture& picture)
{
    return picture.empty() ? 0 : static_cast<int>(QByteArray(picture.front()).size());
}

// Copies the opaque pixels of a picture with its top-left corner at (x, y).
void Put(QImage& image, const TPicture& picture, int x, int y)
{
    for (int row = 0; row < static_cast<int>(picture.size()); ++row) {
        for (int column = 0; picture[row][column] != '\0'; ++column) {
            const QRgb colour = ColourOf(picture[row][column]);
            if (qAlpha(colour) != 0 && image.rect().contains(x + column, y + row))
                image.setPixel(x + column, y + row, colour);
        }
    }
}

QImage FromPicture(const TPicture& picture)
{
    QImage image = Canvas(WidthOf(picture), static_cast<int>(picture.size()));
    Put(image, picture, 0, 0);
    return image;
}

QImage Mirrored(const QImage& image)
{
    return image.mirrored(true, false);
}

// Draws an image over another at (x, y), keeping what lies under transparent pixels.
void Over(QImage& image, const QImage& top, int x, int y)
{
    QPainter painter(&image);
    painter.drawImage(x, y, top);
}

// Adds a one-pixel ring of the given colour around every opaque pixel.
QImage Outlined(const QImage& image, QRgb colour)
{
    QImage result = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy) {
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    touches = image.rect().contains(p) && qAlpha(image.pixel(p)) != 0;
                }
            }
            if (touches)
                result.setPixel(x, y, colour);
        }
    }
    return result;
}

// The dark pixels of an image in one colour; light ones are left out.
QImage DarkSilhouette(const QImage& image, QRgb colour)
{
    QImage result = Canvas(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && qGray(pixel) < 160)
                result.setPixel(x, y, colour);
        }
    }
    return result;
}

QImage Padded(const QImage& image, int border)
{
    QImage result = Canvas(image.width() + 2 * border, image.height() + 2 * border);
    Over(result, image, border, border);
    return result;
}

// Every pixel made a square of factor x factor pixels, so that pixel art stays sharp.
QImage Enlarged(const QImage& image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool Save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// An indexed image with exactly the colours it uses (transparency included).
QImage Indexed(const QImage& image)
{
    QVector<QRgb> table;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb colour = image.pixel(x, y);
            if (qAlpha(colour) == 0)
                colour = qRgba(0, 0, 0, 0);
            if (!table.contains(colour))
                table.append(colour);
        }
    }
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

// A 1-bit image: black where set() holds, white elsewhere.
template <class TTest> QImage Mono(const QImage& image, TTest set)
{
    QImage mono(image.size(), QImage::Format_Mono);
    mono.setColorTable({Black, White});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            mono.setPixel(x, y, set(image.pixel(x, y)) ? 0 : 1);
    }
    return mono;
}

// Writes a picture and its mask: the picture black where transparent, the
// mask black where the picture shows.
bool SaveMasked(const QImage& image, const QString& directory, const QString& name)
{
    QImage picture = image;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) == 0)
                picture.setPixel(x, y, Black);
        }
    }
    const QImage mask = Mono(image, [](QRgb p) { return qAlpha(p) != 0; });
    return Save(Indexed(picture), directory + "/" + name + ".png") &&
           Save(mask, directory + "/" + name + "Mask.png");
}

// ---- pictures -------------------------------------------------------------

const TPicture Envelope = {
    "KKKKKKKKKKKKK", //
    "KGWWWWWWWWWGK", //
    "KWGWWWWWWWGWK", //
    "KWWGWWWWWGWWK", //
    "KWWWGWWWGWWWK", //
    "KWWWWGWGWWWWK", //
    "KWWWWWGWWWWWK", //
    "KWWWWWWWWWWWK", //
    "KSSSSSSSSSSSK", //
    "KKKKKKKKKKKKK", //
};

// The program icon at 16 x 16 pixels, where the 32-pixel one would blur:
// the envelope from the back with the seal where the flaps meet.
const TPicture SmallProgramIcon = {
    "................", //
    "................", //
    "................", //
    "KKKKKKKKKKKKKKK.", //
    "KWGWWWWWWWWWGWKG", //
    "KWWGWWWWWWWGWWKG", //
    "KWWWGWWWWWGWWWKG", //
    "KWWWWGMMMGWWWWKG", //
    "KWWWWMRRRMWWWWKG", //
    "KWWWWMRWRMWWWWKG", //
    "KWWWWMRRRMWWWWKG", //
    "KWWWWWMMMWWWWWKG", //
    "KSSSSSSSSSSSSSKG", //
    "KKKKKKKKKKKKKKKG", //
    ".GGGGGGGGGGGGGGG", //
    "................", //
};

const TPicture RightArrow = {
    ".....N....", //
    ".....NN...", //
    "NNNNNNBN..", //
    "NBBBBBBBN.", //
    "NBBBBBBBBN", //
    "NBBBBBBBN.", //
    "NNNNNNBN..", //
    ".....NN...", //
    ".....N....", //
};

const TPicture DeletedMark = {
    "................", //
    "................", //
    "..RM........RM..", //
    "...RM......RM...", //
    "....RM....RM....", //
    ".....RM..RM.....", //
    "......RMRM......", //
    ".......RM.......", //
    "......RMRM......", //
    ".....RM..RM.....", //
    "....RM....RM....", //
    "...RM......RM...", //
    "..RM........RM..", //
    "................", //
    "................", //
    "................", //
};

const TPicture MovedMark = {
    "................", //
    "................", //
    "................", //
    "........N.......", //
    "........NN......", //
    "........NBN.....", //
    ".NNNNNNNNBBN....", //
    ".NBBBBBBBBBBN...", //
    ".NBBBBBBBBBBN...", //
    ".NNNNNNNNBBN....", //
    "........NBN.....", //
    "........NN......", //
    "........N.......", //
    "................", //
    "................", //
    "................", //
};

const TPicture FolderClosed = {
    "....................", //
    "....................", //
    "..KKKKK.............", //
    ".KWWWWWK............", //
    ".KWYYYYYKKKKKKKKKKK.", //
    ".KWYYYYYWWWWWWWWWOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KWYYYYYYYYYYYYYYOK.", //
    ".KOOOOOOOOOOOOOOOOK.", //
    ".KKKKKKKKKKKKKKKKKK.", //
};

const TPicture FolderOpen = {
    "....................", //
    "....................", //
    "..KKKKK.............", //
    ".KWWWWWK............", //
    ".KWYYYYYKKKKKKKKKK..", //
    ".KWYYYYYYYYYYYYYYK..", //
    ".KWYYYYYYYYYYYYYYK..", //
    ".KWYYKKKKKKKKKKKKKKK", //
    ".KWYYKWWWWWWWWWWWWK.", //
    ".KWYKWYYYYYYYYYYYOK.", //
    ".KWYKWYYYYYYYYYYOK..", //
    ".KWKWYYYYYYYYYYYOK..", //
    ".KWKWYYYYYYYYYYOK...", //
    ".KKWYYYYYYYYYYYOK...", //
    ".KKOOOOOOOOOOOOK....", //
    ".KKKKKKKKKKKKKKK....", //
};

const TPicture News = {
    "....................", //
    "....................", //
    "...KKKKKKKKKKKKKK...", //
    "...KWWWWWWWWWWWWK...", //
    "...KWKKKKKKKKKKWKG..", //
    "...KWWWWWWWWWWWWKG..", //
    "...KWGGGGWBBBBBWKG..", //
    "...KWWWWWWBBBBBWKG..", //
    "...KWGGGGWBBBBBWKG..", //
    "...KWWWWWWWWWWWWKG..", //
    "...KWGGGGGGGGGGWKG..", //
    "...KWWWWWWWWWWWWKG..", //
    "...KWGGGGGGGGGGWKG..", //
    "...KWWWWWWWWWWWWKG..", //
    "...KKKKKKKKKKKKKKG..", //
    "....GGGGGGGGGGGGGG..", //
};

const TPicture NewsOpen = {
    "....................", //
    "....................", //
    "..KKKKKKK..KKKKKKK..", //
    ".KWWWWWWWKKWWWWWWWK.", //
    ".KWKKKKKWGGWWWWWWWK.", //
    ".KWWWWWWWGGWBBBBBWK.", //
    ".KWGGGGGWGGWBBBBBWK.", //
    ".KWWWWWWWGGWBBBBBWK.", //
    ".KWGGGGGWGGWWWWWWWK.", //
    ".KWWWWWWWGGWGGGGGWK.", //
    ".KWGGGGGWGGWWWWWWWK.", //
    ".KWWWWWWWGGWGGGGGWK.", //
    ".KWGGGGGWGGWWWWWWWK.", //
    ".KWWWWWWWGGWGGGGGWK.", //
    ".KKKKKKKKKKKKKKKKKK.", //
    "....................", //
};

const TPicture Arrow = {
    "K...........", //
    "KK..........", //
    "KWK.........", //
    "KWWK........", //
    "KWWWK.......", //
    "KWWWWK......", //
    "KWWWWWK.....", //
    "KWWWWWWK....", //
    "KWWWWWWWK...", //
    "KWWWWWWWWK..", //
    "KWWWWWWWWWK.", //
    "KWWWWWWKKKKK", //
    "KWWWKWWK....", //
    "KWWKKWWK....", //
    "KWK..KWWK...", //
    "KK...KWWK...", //
    "K.....KWWK..", //
    "......KWWK..", //
    ".......KK...", //
};

// Letters of the toolbar labels: seven rows above the base line, two below.
struct TGlyph
{
    char letter;
    TPicture rows;
};

const TGlyph Glyphs[] = {
    {'S', {".KKK.", "K...K", "K....", ".KKK.", "....K", "K...K", ".KKK.", ".....", "....."}},
    {'F', {"KKKKK", "K....", "K....", "KKKK.", "K....", "K....", "K....", ".....", "....."}},
    {'R', {"KKKK.", "K...K", "K...K", "KKKK.", "K.K..", "K..K.", "K...K", ".....", "....."}},
    {'e', {".....", ".....", ".KKK.", "K...K", "KKKKK", "K....", ".KKK.", ".....", "....."}},
    {'n', {".....", ".....", "K.KK.", "KK..K", "K...K", "K...K", "K...K", ".....", "....."}},
    {'d', {"....K", "....K", ".KKKK", "K...K", "K...K", "K...K", ".KKKK", ".....", "....."}},
    {'o', {".....", ".....", ".KKK.", "K...K", "K...K", "K...K", ".KKK.", ".....", "....."}},
    {'r', {"....", "....", "K.KK", "KK..", "K...", "K...", "K...", "....", "...."}},
    {'w', {".....", ".....", "K...K", "K...K", "K.K.K", "K.K.K", ".K.K.", ".....", "....."}},
    {'a', {".....", ".....", ".KKK.", "....K", ".KKKK", "K...K", ".KKKK", ".....", "....."}},
    {'p', {".....", ".....", "KKKK.", "K...K", "K...K", "K...K", "KKKK.", "K....", "K...."}},
    {'l', {"K", "K", "K", "K", "K", "K", "K", ".", "."}},
    {'y', {".....", ".....", "K...K", "K...K", "K...K", "K...K", ".KKKK", "....K", ".KKK."}},
};

const TPicture* GlyphOf(char letter)
{
    for (const auto& glyph : Glyphs) {
        if (glyph.letter == letter)
            return &glyph.rows;
    }
    return nullptr;
}

QImage Label(const char* text)
{
    int width = -1;
    for (const char* c = text; *c != '\0'; ++c)
        width += WidthOf(*GlyphOf(*c)) + 1;
    QImage image = Canvas(width, 9);
    int x = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        Put(image, *GlyphOf(*c), x, 0);
        x += WidthOf(*GlyphOf(*c)) + 1;
    }
    return image;
}

// ---- composed pictures ----------------------------------------------------

QImage StatusMark(const TPicture& picture)
{
    return FromPicture(picture);
}

QImage NewMark()
{
    QImage image = Canvas(16, 16);
    Put(image, Envelope, 1, 3);
    return image;
}

QImage SendPicture()
{
    QImage image = Canvas(16, 16);
    Put(image, Envelope, 3, 3);
    Put(image, {"NN", "..", "NNN", "..", "NN"}, 0, 6);
    return image;
}

QImage ForwardPicture()
{
    QImage image = Canvas(16, 16);
    Put(image, Envelope, 0, 1);
    Over(image, FromPicture(RightArrow), 6, 7);
    return image;
}

QImage ReplyPicture()
{
    QImage image = Canvas(16, 16);
    Put(image, Envelope, 3, 1);
    Over(image, Mirrored(FromPicture(RightArrow)), 0, 7);
    return image;
}

// Dotted tree lines, one pixel in two, in step from row to row and tile to tile.
QImage ThreadLine(bool up, bool down, bool right)
{
    QImage image = Canvas(8, 16);
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 1)
            image.setPixel(x, y, Black);
    };
    for (int y = 0; y < 16; ++y) {
        if ((y <= 8 && up) || (y >= 8 && down))
            dot(3, y);
    }
    for (int x = 3; x < 8 && right; ++x)
        dot(x, 8);
    return image;
}

// A button of the toolbar: 50 x 32, black rim with cut corners, raised or pressed.
void DrawButton(QImage& image, int left, int top, bool pressed, const QImage& content)
{
    QPainter painter(&image);
    const QRect tile(left, top, 50, 32);
    painter.fillRect(tile, Silver);
    painter.setPen(Black);
    painter.drawLine(left + 1, top, left + 48, top);
    painter.drawLine(left + 1, top + 31, left + 48, top + 31);
    painter.drawLine(left, top + 1, left, top + 30);
    painter.drawLine(left + 49, top + 1, left + 49, top + 30);
    if (pressed) {
        painter.setPen(Gray);
        painter.drawLine(left + 1, top + 1, left + 48, top + 1);
        painter.drawLine(left + 1, top + 1, left + 1, top + 30);
    } else {
        painter.setPen(White);
        for (int i = 1; i <= 2; ++i) {
            painter.drawLine(left + 1, top + i, left + 48 - i, top + i);
            painter.drawLine(left + i, top + 1, left + i, top + 30 - i);
        }
        painter.setPen(Gray);
        for (int i = 1; i <= 2; ++i) {
            painter.drawLine(left + 1 + i, top + 31 - i, left + 48, top + 31 - i);
            painter.drawLine(left + 49 - i, top + i, left + 49 - i, top + 30);
        }
    }
    const int shift = pressed ? 1 : 0;
    painter.drawImage(left + shift, top + shift, content);
}

// The picture and label of a button, laid out on a transparent 50 x 32 tile.
QImage ButtonFace(const QImage& picture, const char* text)
{
    QImage face = Canvas(50, 32);
    Over(face, picture, 17, 3);
    const QImage label = Label(text);
    Over(face, label, (50 - label.width()) / 2, 20);
    return face;
}

// The grey, engraved look of a disabled button's face.
QImage Disabled(const QImage& face)
{
    QImage result = Canvas(face.width(), face.height());
    Over(result, DarkSilhouette(face, White), 1, 1);
    Over(result, DarkSilhouette(face, Gray), 0, 0);
    return result;
}

QImage Toolbar()
{
    QImage image(150, 96, QImage::Format_ARGB32);
    image.fill(Silver);
    const QImage faces[] = {
        ButtonFace(SendPicture(), "Send"),
        ButtonFace(ForwardPicture(), "Forward"),
        ButtonFace(ReplyPicture(), "Reply"),
    };
    for (int row = 0; row < 3; ++row) {
        DrawButton(image, 0, row * 32, false, faces[row]);
        DrawButton(image, 50, row * 32, true, faces[row]);
        DrawButton(image, 100, row * 32, false, Disabled(faces[row]));
    }
    return image;
}

// An envelope from the back with a red seal where the flaps meet.
QImage ProgramIcon()
{
    QImage image = Canvas(32, 32);
    QPainter painter(&image);
    const QRect body(2, 7, 27, 18);
    painter.fillRect(body.translated(2, 2), Gray);
    painter.fillRect(body, White);
    painter.fillRect(QRect(body.left(), body.bottom() - 1, body.width(), 2), Silver);
    painter.setPen(Gray);
    painter.drawLine(body.left() + 1, body.top() + 1, 15, 18);
    painter.drawLine(body.right() - 1, body.top() + 1, 16, 18);
    painter.setPen(Black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(body.adjusted(0, 0, -1, -1));
    painter.end();
    Put(image, {"..MMMM..", ".MRRRRM.", "MRRWRRRM", "MRRRRRRM", "MRRRRRRM", ".MRRRRM.", "..MMMM.."},
        12, 15);
    return image;
}

// The save button of attachment rows: a floppy disk.
QImage SaveAsIcon()
{
    QImage image = Canvas(32, 32);
    QPainter painter(&image);
    const QRect disk(4, 3, 24, 26);
    painter.fillRect(disk.translated(1, 1), Gray);
    painter.fillRect(disk, QColor(ColourOf('N')));
    painter.fillRect(QRect(9, 3, 14, 9), Silver);
    painter.fillRect(QRect(18, 4, 3, 6), QColor(ColourOf('N')));
    painter.fillRect(QRect(8, 16, 16, 13), White);
    painter.setPen(Gray);
    for (int y = 19; y <= 26; y += 3)
        painter.drawLine(10, y, 21, y);
    painter.setPen(Black);
    painter.drawRect(disk.adjusted(0, 0, -1, -1));
    return image;
}

// A white sheet with a black border and a shadow, ruled every third row from
// firstLine to lastLine with a margin of three pixels.
void DrawRuledSheet(QPainter& painter, const QRect& sheet, QRgb lines, int firstLine, int lastLine)
{
    painter.fillRect(sheet.translated(2, 2), Gray);
    painter.fillRect(sheet, White);
    painter.setPen(Black);
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    painter.setPen(lines);
    for (int y = firstLine; y <= lastLine; y += 3)
        painter.drawLine(sheet.left() + 3, y, sheet.right() - 3, y);
}

// The open button when the program has no icon of its own: a sheet with an arrow out of it.
QImage OpenIcon()
{
    QImage image = Canvas(32, 32);
    QPainter painter(&image);
    DrawRuledSheet(painter, QRect(6, 3, 18, 24), Gray, 8, 22);
    painter.end();
    Put(image,
        {"....K....", "...KYK...", "..KYYYK..", ".KYYYYYK.", "KKKYYYKKK", "...KYK...", "...KYK...",
         "...KKK..."},
        19, 17);
    return image;
}

// The viewer window's icon: a page of text under a magnifying glass.
QImage ViewerIcon()
{
    QImage image = Canvas(32, 32);
    QPainter painter(&image);
    DrawRuledSheet(painter, QRect(3, 2, 20, 26), ColourOf('N'), 6, 24);
    painter.setPen(QPen(QColor(ColourOf('M')), 3));
    painter.drawLine(23, 22, 29, 28);
    painter.setPen(QPen(QColor(Black), 2));
    painter.setBrush(QColor(ColourOf('A')));
    painter.drawEllipse(QRect(13, 12, 11, 11));
    return image;
}

// The two drag cursors: the arrow with what a drop would do beside it.
QImage DragCursor(const QImage& badge)
{
    QImage image = Canvas(32, 32);
    Put(image, Arrow, 0, 0);
    Over(image, badge, 13, 18);
    return image;
}

QImage NoDropBadge()
{
    QImage sign = Canvas(13, 13);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x) {
            const int dx = x - 6;
            const int dy = y - 6;
            const int d2 = dx * dx + dy * dy;
            const bool ring = d2 >= 20 && d2 <= 42;
            const bool bar = d2 < 20 && dx - dy >= -1 && dx - dy <= 1;
            if (ring || bar)
                sign.setPixel(x, y, ColourOf('R'));
        }
    }
    return Outlined(Padded(sign, 1), White);
}

// Two bars with arrows to the left and right, white-rimmed; the hot spot is
// the middle of the bars at (15, 15).
QImage SplitCursor()
{
    QImage shape = Canvas(23, 17);
    auto set = [&](int x, int y) { shape.setPixel(x + 1, y + 1, Black); };
    for (int y = 1; y <= 13; ++y) {
        set(9, y);
        set(11, y);
    }
    for (int k = 0; k <= 3; ++k) {
        for (int y = 7 - k; y <= 7 + k; ++y) {
            set(k, y);
            set(20 - k, y);
        }
    }
    for (int x = 4; x <= 7; ++x) {
        set(x, 7);
        set(20 - x, 7);
    }
    QImage image = Canvas(32, 32);
    Over(image, Outlined(shape, White), 15 - 11, 15 - 8);
    return image;
}

// The program icon at the sizes of the desktop's icon theme (hicolor), each
// an exact enlargement of the 16- or 32-pixel picture; 24 is the small one
// with a margin.
bool SaveThemeIcons(const QString& out)
{
    const QImage small = FromPicture(SmallProgramIcon);
    const QImage large = ProgramIcon();
    const struct
    {
        int size;
        QImage image;
    } icons[] = {
        {16, small},
        {24, Padded(small, 4)},
        {48, Enlarged(small, 3)},
        {128, Enlarged(large, 4)},
        {256, Enlarged(large, 8)},
    };
    for (const auto& icon : icons) {
        if (!Save(Indexed(icon.image), out + QString("/icon21-%1.png").arg(icon.size)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QImage blank = Canvas(16, 16);
    const bool written =
        Save(Indexed(FromPicture(FolderClosed)), out + "/bmpFolderClosed.png") &&
        Save(Indexed(FromPicture(FolderOpen)), out + "/bmpFolderOpen.png") &&
        Save(Indexed(FromPicture(News)), out + "/bmpNews.png") &&
        Save(Indexed(FromPicture(NewsOpen)), out + "/bmpNewsOpen.png") &&
        SaveMasked(NewMark(), out, "bmpNew") &&
        SaveMasked(StatusMark(DeletedMark), out, "bmpDeleted") &&
        SaveMasked(StatusMark(MovedMark), out, "bmpMoved") &&
        SaveMasked(blank, out, "bmpBlank16x16") &&
        Save(Mono(ThreadLine(true, true, false), [](QRgb p) { return qAlpha(p) != 0; }),
             out + "/bitmap61.png") &&
        Save(Mono(ThreadLine(true, false, true), [](QRgb p) { return qAlpha(p) != 0; }),
             out + "/bitmap62.png") &&
        Save(Mono(ThreadLine(true, true, true), [](QRgb p) { return qAlpha(p) != 0; }),
             out + "/bitmap63.png") &&
        Save(Mono(blank.copy(0, 0, 8, 16), [](QRgb p) { return qAlpha(p) != 0; }),
             out + "/bitmap64.png") &&
        Save(Indexed(Toolbar()), out + "/bmpToolbar.png") &&
        Save(DragCursor(Outlined(Padded(FromPicture(Envelope), 1), White)),
             out + "/cursor52.png") &&
        Save(DragCursor(NoDropBadge()), out + "/cursor53.png") &&
        Save(SplitCursor(), out + "/cursor54.png") &&
        Save(Indexed(ProgramIcon()), out + "/icon21.png") &&
        Save(Indexed(Enlarged(ProgramIcon(), 2)), out + "/icon21-64.png") && SaveThemeIcons(out) &&
        Save(Indexed(ViewerIcon()), out + "/icon22.png") &&
        Save(Indexed(SaveAsIcon()), out + "/Vormel_SaveAs.png") &&
        Save(Indexed(OpenIcon()), out + "/Vormel_Open.png");
    return written ? 0 : 1;
}
