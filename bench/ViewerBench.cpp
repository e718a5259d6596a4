// Opening a message whose text part is 20 MB (about 300 000 lines) in the
// viewer window, and repainting while scrolling it, on Qt's offscreen platform.

#include "mime/message/TRFC822Msg.h"
#include "ui/viewer/TViewMessageDlg.h"
#include "ui/viewer/TViewMessageFrm.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A single-message file with a text part of about 20 MB.
class TLargeMessageFile
{
public:
    TLargeMessageFile()
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp ? temp : "/tmp") + "/vormel-bench-XXXXXX";
        directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path = directory + "/large.msg";
        std::ofstream out(path, std::ios::binary);
        out << "From: Big Sender <big@example.org>\r\nTo: user@example.org\r\n"
               "Subject: A very long letter\r\nDate: Mon, 12 Jan 1998 10:20:30 +0100\r\n"
               "Content-Type: text/plain; charset=iso-8859-1\r\n\r\n";
        for (int line = 0; line < 300000; ++line) {
            if (line % 50 == 0)
                out << "Line " << line << ": see http://www.example.org/page" << line
                    << ".html or write to someone@example.org.\r\n";
            else
                out << "Line " << line
                    << ": this line of the letter is about as long as a line of mail is.\r\n";
        }
    }
    ~TLargeMessageFile()
    {
        std::remove(path.c_str());
        ::rmdir(directory.c_str());
    }

    std::string directory;
    std::string path;
};

TLargeMessageFile& LargeFile()
{
    static TLargeMessageFile file;
    return file;
}

std::unique_ptr<TRFC822Msg> LoadMessage()
{
    auto message = std::make_unique<TRFC822Msg>(LargeFile().path.c_str());
    message->Reload();
    return message;
}

void Close(TViewMessageFrm* frame)
{
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the View command to a window shown and painted.
void BM_OpenLargeMessage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TRFC822Msg> message = LoadMessage();
        state.ResumeTiming();
        TViewMessageFrm* frame = TViewMessageFrm::Open(*message, false, true);
        frame->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        Close(frame);
        state.ResumeTiming();
    }
    const int64_t size = std::ifstream(LargeFile().path, std::ios::ate).tellg();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_OpenLargeMessage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Paints what the viewer shows, as a repaint of the whole window does.
void Repaint(TViewMessageFrm& frame, QImage& canvas)
{
    frame.Client().viewport()->render(&canvas);
}

// One page down (and at the end back up) with the repaint of the window.
void BM_ScrollByPagesAndRepaint(benchmark::State& state)
{
    std::unique_ptr<TRFC822Msg> message = LoadMessage();
    TViewMessageFrm* frame = TViewMessageFrm::Open(*message, false, true);
    QImage canvas(frame->Client().viewport()->size(), QImage::Format_RGB32);
    QScrollBar* bar = frame->Client().verticalScrollBar();
    for (auto _ : state) {
        bar->triggerAction(bar->value() == bar->maximum() ? QAbstractSlider::SliderToMinimum
                                                          : QAbstractSlider::SliderPageStepAdd);
        Repaint(*frame, canvas);
    }
    state.counters["units"] = double(bar->maximum());
    Close(frame);
}
BENCHMARK(BM_ScrollByPagesAndRepaint)->Unit(benchmark::kMillisecond);

// Jumping from the top to the end and back, each with the repaint of the window.
void BM_ScrollToEndAndBack(benchmark::State& state)
{
    std::unique_ptr<TRFC822Msg> message = LoadMessage();
    TViewMessageFrm* frame = TViewMessageFrm::Open(*message, false, true);
    QImage canvas(frame->Client().viewport()->size(), QImage::Format_RGB32);
    QScrollBar* bar = frame->Client().verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        Repaint(*frame, canvas);
        bar->setValue(0);
        Repaint(*frame, canvas);
    }
    Close(frame);
}
BENCHMARK(BM_ScrollToEndAndBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
