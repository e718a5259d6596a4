#pragma once

#include "mime/message/TRFC822Msg.h"
#include "ui/viewer/TViewMessageFrm.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <memory>

// Helpers the viewer window tests share.

// Writes the bytes to a file of the test; the test fails when it cannot.
inline void WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Makes the stand-in viewer the program for a MIME type through mime.types
// and mailcap files in dir, started with arguments; it logs to dir/viewer.log.
inline void UseFakeViewer(const QString& dir, const QByteArray& type, const QByteArray& extensions,
                          const QByteArray& arguments)
{
    const QByteArray viewer = qgetenv("VORMEL_SOURCE_DIR") + "/tests/fixtures/bin/fake-viewer";
    WriteTestFile(dir + "/mime.types", type + " " + extensions + "\n");
    WriteTestFile(dir + "/mailcap", type + "; " + viewer + " " + arguments + "\n");
    qputenv("VORMEL_MIME_TYPES", (dir + "/mime.types").toUtf8());
    qputenv("VORMEL_MAILCAP", (dir + "/mailcap").toUtf8());
    qputenv("FAKE_VIEWER_LOG", (dir + "/viewer.log").toUtf8());
}

// A message file of its own, outside any folder, read in.
inline std::unique_ptr<TRFC822Msg> SingleMessage(const QString& path, const QByteArray& bytes)
{
    WriteTestFile(path, bytes);
    auto message = std::make_unique<TRFC822Msg>(path.toUtf8().constData());
    message->Reload();
    return message;
}

// The viewer window the message is shown in, or null.
inline TViewMessageFrm* ViewerOf(const TRFC822Msg& message)
{
    return dynamic_cast<TViewMessageFrm*>(message.ViewWindow());
}
