#pragma once

// The memory the benchmarks report, read the same way by each: the process's peak resident memory
// (VmHWM of /proc/self/status), which the kernel lets a process reset to its present use (Linux 4.0 and
// later, through /proc/self/clear_refs). Where /proc is not there, getrusage's peak, which only grows,
// stands in for it.
namespace lvx::bench {

// Resets the peak to the present use; false where the kernel does not allow it.
bool azzeraPiccoMemoria();

// The peak resident memory of the process in MB, since the last reset.
double piccoMemoriaMB();

// The growth of the peak over a stretch of work: made at its start, read at its end.
class MisuraMemoria {
public:
    MisuraMemoria();
    double crescitaMB() const;

private:
    double inizio_;
};

} // namespace lvx::bench
