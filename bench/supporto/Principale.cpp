// The entry point of every benchmark that needs no more of Qt than its core: the application object the
// archive layer and the timers expect, then the benchmarks the command line selects. A benchmark that
// draws through Qt Gui defines its own main, and the linker leaves this one out.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
