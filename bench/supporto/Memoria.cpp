#include "supporto/Memoria.h"

#include <QByteArray>
#include <QFile>
#include <optional>
#include <sys/resource.h>

namespace lvx::bench {

namespace {

// A "kB" line of /proc/self/status in MB.
std::optional<double> valoreStatoMB(const char* nome) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray chiave = QByteArray(nome) + ':';
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(chiave)) {
            bool ok = false;
            const double kb = riga.mid(chiave.size()).trimmed().split(' ').value(0).toDouble(&ok);
            if (ok)
                return kb / 1024.0;
        }
    return std::nullopt;
}

double piccoRusageMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

bool azzeraPiccoMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

double piccoMemoriaMB() { return valoreStatoMB("VmHWM").value_or(piccoRusageMB()); }

// With the peak reset, the growth is measured from the present use; otherwise from the peak so far.
MisuraMemoria::MisuraMemoria()
    : inizio_(azzeraPiccoMemoria() ? valoreStatoMB("VmRSS").value_or(piccoMemoriaMB()) : piccoMemoriaMB()) {}

double MisuraMemoria::crescitaMB() const { return piccoMemoriaMB() - inizio_; }

} // namespace lvx::bench
