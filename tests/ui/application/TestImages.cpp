/*
 * Checks the compiled-in pictures, cursors and icon. The Qt data functions add named rows, and the
 * test of the same name without "_data" runs once per row, reading the columns with QFETCH.
 * Picture and mask pairs are loaded side by side to check the pixels that masking relies on.
 */
#include "ui/application/Resources.h"

#include <QPixmap>
#include <QTest>

// The compiled-in pictures: there, at their sizes, and fit for drawing
// through their masks.
class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void bitmapsHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("twoColour");
        for (const char* name : {"bmpFolderOpen", "bmpFolderClosed", "bmpNewsOpen", "bmpNews"})
            QTest::newRow(name) << name << QSize(20, 16) << false;
        // Each of these pictures has a one-bit companion named with a "Mask" suffix at the same
        // size.
        for (const char* name : {"bmpNew", "bmpDeleted", "bmpMoved", "bmpBlank16x16"}) {
            QTest::newRow(name) << name << QSize(16, 16) << false;
            const QString mask = QString::fromLatin1(name) + QStringLiteral("Mask");
            QTest::newRow(qPrintable(mask)) << mask << QSize(16, 16) << true;
        }
        // Resources named by number rather than by word, expected as one-bit 8×16 images.
        for (const char* name : {"#61", "#62", "#63", "#64"})
            QTest::newRow(name) << name << QSize(8, 16) << true;
        QTest::newRow("bmpToolbar") << "bmpToolbar" << QSize(150, 96) << false;
    }

    void bitmapsHaveTheirSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, twoColour);
        const QImage image = LoadBitmap(name.toLatin1().constData());
        QCOMPARE(image.size(), size);
        // twoColour true means the image must be one bit deep.
        QCOMPARE(image.depth() == 1, twoColour);
    }

    // The picture is ORed over the back colour where the mask is white.
    void picturesAreBlackWhereTheirMasksAreWhite_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"bmpNew", "bmpDeleted", "bmpMoved", "bmpBlank16x16"})
            QTest::newRow(name) << name;
    }

    void picturesAreBlackWhereTheirMasksAreWhite()
    {
        QFETCH(QString, name);
        const QImage picture = LoadBitmap(name.toLatin1().constData());
        const QImage mask = LoadBitmap((name + QStringLiteral("Mask")).toLatin1().constData());
        // The fixed 16×16 bounds match the size the first data function gives these pictures.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // A grey level of 128 or more counts as white in the mask. Alpha is masked off, so
                // only the picture's RGB must be zero there.
                if (qGray(mask.pixel(x, y)) >= 128)
                    QCOMPARE(picture.pixel(x, y) & 0xFFFFFF, 0u);
            }
        }
    }

    void cursorsAndTheIconAreThere()
    {
        for (int id : {52, 53, 54}) {
            const QCursor cursor = LoadCursor(id);
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        }
        // Cursor 54 must also place its hot spot at the centre of its 32×32 image.
        QCOMPARE(LoadCursor(54).hotSpot(), QPoint(15, 15));
        // An id with no cursor falls back to the arrow instead of failing.
        QCOMPARE(LoadCursor(99).shape(), Qt::ArrowCursor);
        const QList<QSize> sizes = LoadIcon(21).availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(64, 64)));
        // An empty name gives a null image.
        QVERIFY(LoadBitmap("").isNull());
    }
};

QTEST_MAIN(TestImages)
#include "TestImages.moc"
