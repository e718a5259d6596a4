#include "core/application/ApplicationValues.h"
#include "ui/application/TVormelApp.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/main/TFoldersFrmWnd.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Start-up on a generated UUPC environment: title, settings path, the main
// frame, and a second copy that hands over to the first.
class TestStartup : public QObject
{
    Q_OBJECT

public:
    explicit TestStartup(TVormelApp& app) : app(app) {}

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(MakeDemoEnvironment(home.path().toStdString()));
    }

    void mainWindowShowsTheTitle()
    {
        int exitCode = -1;
        QVERIFY(app.InitMainWindow(exitCode));
        QCOMPARE(QString::fromLatin1(AppTitle().CStr()), QStringLiteral("Vormel 1.0"));
        QVERIFY(app.MainWindow());
        QCOMPARE(app.MainWindow()->windowTitle(), QStringLiteral("Vormel 1.0"));
        QCOMPARE(MainWindowHandle(), app.MainWindow());
        QCOMPARE(QString::fromUtf8(SettingsFilePath().CStr()),
                 home.path() + "/home/mail/VORMEL.INI");
        QVERIFY(QString::fromUtf8(HelpFilePath().CStr()).endsWith("/VORMEL.HLP"));
    }

    void secondCopyRestoresTheFirstAndEnds()
    {
        app.MainWindow()->showMinimized();
        QProcess second;
        second.start(qEnvironmentVariable("VORMEL"), {});
        QVERIFY(second.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (second.state() != QProcess::NotRunning && clock.elapsed() < 20000)
            QTest::qWait(20);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY(!(app.MainWindow()->windowState() & Qt::WindowMinimized));
    }

private:
    TVormelApp& app;
    QTemporaryDir home;
};

int main(int argc, char** argv)
{
    TVormelApp app(argc, argv);
    TestStartup test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "TestStartup.moc"
