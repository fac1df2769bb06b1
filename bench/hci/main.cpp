// The program's benchmarks need a QApplication for their widgets; it lives on
// main's stack, so that it ends before the libraries' own statics do, and the
// drawing threads end before it.
#include <benchmark/benchmark.h>

#include "zerOdori/drawing/DrawingThreads.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Corvane::HCI::DrawingThreads::shutdown();
    return 0;
}
