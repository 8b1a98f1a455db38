// The main of a benchmark that draws through Qt: an application object is needed for fonts and
// images, on the offscreen platform unless the caller chose another.
#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

inline int RunBenchmarksWithQt(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
