#include "print/FilePagina.h"

#include <QDir>

namespace lvx::stampa {

bool ScrittorePagina::apri(const QString& percorso) {
    if (file_.isOpen())
        file_.close();
    file_.setFileName(percorso);
    disegni_ = 0;
    fallito_ = false;
    errore_.clear();
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fallisci(QStringLiteral("creare"));
    return true;
}

bool ScrittorePagina::scrivi(const RecordPagina& record) {
    if (!file_.isOpen() || fallito_)
        return false;
    const QByteArray riga = scriviRecord(record);
    if (file_.write(riga) != riga.size())
        return fallisci(QStringLiteral("scrivere"));
    if (disegna(record))
        ++disegni_;
    return true;
}

bool ScrittorePagina::chiudi() {
    if (!file_.isOpen())
        return !fallito_;
    if (!fallito_ && !file_.flush())
        fallisci(QStringLiteral("scrivere"));
    file_.close();
    return !fallito_;
}

bool ScrittorePagina::fallisci(const QString& azione) {
    if (!fallito_)
        errore_ = QStringLiteral("Impossibile %1 la pagina di stampa «%2»: %3")
                      .arg(azione, QDir::toNativeSeparators(file_.fileName()), file_.errorString());
    fallito_ = true;
    return false;
}

std::optional<QList<RecordPagina>> leggiPagina(const QString& percorso, QString* errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere la pagina di stampa «%1»: %2")
                          .arg(QDir::toNativeSeparators(percorso), file.errorString());
        return std::nullopt;
    }
    const QByteArray byte = file.readAll();
    QList<RecordPagina> record;
    qsizetype inizio = 0;
    while (inizio < byte.size()) {
        qsizetype fine = byte.indexOf('\n', inizio);
        if (fine < 0)
            fine = byte.size();
        const QByteArrayView riga = QByteArrayView(byte).sliced(inizio, fine - inizio);
        if (!riga.trimmed().isEmpty())
            if (auto r = leggiRecord(riga))
                record.append(std::move(*r));
        inizio = fine + 1;
    }
    return record;
}

} // namespace lvx::stampa
