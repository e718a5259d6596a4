// Opening a message whose text part is 20 MB (about 300 000 lines) in the
// viewer window, and repainting while scrolling it, on Qt's offscreen platform;
// the same for a text of 1 500 000 short lines, taller than a Qt widget may be.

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

// A single-message file with a text part of that many lines: long ones of
// about 70 bytes, links on every fiftieth, or short ones of about 14.
class TLargeMessageFile
{
public:
    TLargeMessageFile(int lines, bool longLines)
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp ? temp : "/tmp") + "/vormel-bench-XXXXXX";
        directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path = directory + "/large.msg";
        std::ofstream out(path, std::ios::binary);
        out << "From: Big Sender <big@example.org>\r\nTo: user@example.org\r\n"
               "Subject: A very long letter\r\nDate: Mon, 12 Jan 1998 10:20:30 +0100\r\n"
               "Content-Type: text/plain; charset=iso-8859-1\r\n\r\n";
        for (int line = 0; line < lines; ++line) {
            if (!longLines)
                out << "Line " << line << ".\r\n";
            else if (line % 50 == 0)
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

// The file a benchmark's arguments name: line count, long lines (1) or short (0).
TLargeMessageFile& LargeFile(const benchmark::State& state)
{
    static std::unique_ptr<TLargeMessageFile> file;
    static std::pair<int64_t, int64_t> made;
    const std::pair<int64_t, int64_t> wanted(state.range(0), state.range(1));
    if (!file || made != wanted) {
        file.reset();
        file = std::make_unique<TLargeMessageFile>(int(wanted.first), wanted.second != 0);
        made = wanted;
    }
    return *file;
}

std::unique_ptr<TRFC822Msg> LoadMessage(const benchmark::State& state)
{
    auto message = std::make_unique<TRFC822Msg>(LargeFile(state).path.c_str());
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
        std::unique_ptr<TRFC822Msg> message = LoadMessage(state);
        state.ResumeTiming();
        TViewMessageFrm* frame = TViewMessageFrm::Open(*message, false, true);
        frame->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        Close(frame);
        state.ResumeTiming();
    }
    const int64_t size = std::ifstream(LargeFile(state).path, std::ios::ate).tellg();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
// 300 000 lines of about 70 bytes (20 MB), and 1 500 000 short lines.
void TextSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({300000, 1})->Args({1500000, 0});
}

BENCHMARK(BM_OpenLargeMessage)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(TextSizes);

// Paints what the viewer shows, as a repaint of the whole window does.
void Repaint(TViewMessageFrm& frame, QImage& canvas)
{
    frame.Client().viewport()->render(&canvas);
}

// One page down (and at the end back up) with the repaint of the window.
void BM_ScrollByPagesAndRepaint(benchmark::State& state)
{
    std::unique_ptr<TRFC822Msg> message = LoadMessage(state);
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
BENCHMARK(BM_ScrollByPagesAndRepaint)->Unit(benchmark::kMillisecond)->Apply(TextSizes);

// Jumping from the top to the end and back, each with the repaint of the window.
void BM_ScrollToEndAndBack(benchmark::State& state)
{
    std::unique_ptr<TRFC822Msg> message = LoadMessage(state);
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
BENCHMARK(BM_ScrollToEndAndBack)->Unit(benchmark::kMillisecond)->Apply(TextSizes);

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
