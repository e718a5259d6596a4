#include "core/application/ApplicationValues.h"
#include "ui/application/TVormelApp.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/main/TFoldersFrmWnd.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// Start-up on a generated UUPC environment: title, settings path, the main
// frame, and a second copy that hands over to the first, with its mail link.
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
        // The title counts the in-box's new mail after the product name.
        QVERIFY(app.MainWindow()->windowTitle().startsWith(QStringLiteral("Vormel 1.0")));
        QCOMPARE(MainWindowHandle(), app.MainWindow());
        QCOMPARE(QString::fromUtf8(SettingsFilePath().CStr()),
                 home.path() + "/home/mail/VORMEL.INI");
        QVERIFY(QString::fromUtf8(HelpFilePath().CStr()).endsWith("/VORMEL.HLP"));
    }

    void secondCopyRestoresTheFirstAndEnds()
    {
        app.MainWindow()->showMinimized();
        QCOMPARE(RunSecondCopy({}), 0);
        QTRY_VERIFY(!(app.MainWindow()->windowState() & Qt::WindowMinimized));

        // A maximised window comes back maximised.
        app.MainWindow()->showMaximized();
        app.MainWindow()->showMinimized();
        QCOMPARE(RunSecondCopy({}), 0);
        QTRY_VERIFY(!(app.MainWindow()->windowState() & Qt::WindowMinimized));
        QVERIFY(app.MainWindow()->isMaximized());
        app.MainWindow()->showNormal();
    }

    // The single-copy socket lies in the session's runtime directory, so that
    // a copy in another session (or a test) never answers for this one.
    void theSocketLiesInTheRuntimeDirectory()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            QSKIP("no runtime directory");
        const QFileInfo socket(runtime + "/Vormel_1.0-" + QString::number(::getuid()));
        QVERIFY(socket.exists());
        QCOMPARE(socket.ownerId(), ::getuid());
    }

    void secondCopyHandsItsMailLinkToTheFirst()
    {
        QSignalSpy requests(&app, &TVormelApp::MailLinkRequested);
        const QByteArray link = "mailto:anna@example.org?subject=Hello%20there&body=a%0D%0Ab";
        app.MainWindow()->showMinimized();
        QCOMPARE(RunSecondCopy({QString::fromLatin1(link)}), 0);
        QTRY_COMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toByteArray(), link);
        QVERIFY(!(app.MainWindow()->windowState() & Qt::WindowMinimized));
    }

    void commandLineMistakesEndTheSecondCopyWithStatus2()
    {
        QSignalSpy requests(&app, &TVormelApp::MailLinkRequested);
        for (const QStringList& arguments :
             {QStringList{"anna@example.org"}, QStringList{"mailto:a@example.org", "more"},
              QStringList{"--frobnicate"}})
            QCOMPARE(RunSecondCopy(arguments), 2);
        QCOMPARE(RunSecondCopy({"--help"}), 0);
        QTest::qWait(50);
        QCOMPARE(requests.size(), 0);
    }

private:
    // Starts the program as a second copy with the arguments; its exit status.
    int RunSecondCopy(const QStringList& arguments)
    {
        QProcess second;
        second.start(qEnvironmentVariable("VORMEL"), arguments);
        if (!second.waitForStarted())
            return -1;
        QElapsedTimer clock;
        clock.start();
        while (second.state() != QProcess::NotRunning && clock.elapsed() < 20000)
            QTest::qWait(20);
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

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
