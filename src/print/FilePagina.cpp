#include "print/FilePagina.h"

#include "print/ErroriStampa.h"

#include <QDir>
#include <cstring>

namespace lvx::stampa {

namespace {

// The records gathered before they are written: a whole dense page fits, a huge one goes out in
// blocks of this size.
constexpr qsizetype dimensioneBlocco = 256 * 1024;

QString descrizioneErrore(const QString& azione, const QString& percorso, const QString& causa) {
    return QStringLiteral("Impossibile %1 la pagina di stampa «%2»: %3")
        .arg(azione, QDir::toNativeSeparators(percorso), causa);
}

} // namespace

bool ScrittorePagina::apri(const QString& percorso) {
    if (file_.isOpen())
        file_.close();
    file_.setFileName(percorso);
    blocco_.svuota();
    scritti_ = 0;
    disegni_ = 0;
    fallito_ = false;
    errore_.clear();
    // Unbuffered: the blocks are gathered here, so each goes to the file in one write.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fallisci(QStringLiteral("creare"));
    return true;
}

bool ScrittorePagina::scrivi(const RecordPagina& record) {
    if (!file_.isOpen() || fallito_)
        return false;
    aggiungiRecord(blocco_, record);
    return dopoRecord(disegna(record));
}

bool ScrittorePagina::scriviTesto(int codice, float riga, float colonna, float terzo, QByteArrayView testo) {
    if (!file_.isOpen() || fallito_)
        return false;
    aggiungiRecordTesto(blocco_, codice, riga, colonna, terzo, testo);
    return dopoRecord(true);
}

bool ScrittorePagina::scriviTesto(int codice, float riga, float colonna, float terzo, QStringView testo) {
    if (!file_.isOpen() || fallito_)
        return false;
    aggiungiRecordTesto(blocco_, codice, riga, colonna, terzo, testo);
    return dopoRecord(true);
}

bool ScrittorePagina::dopoRecord(bool disegno) {
    if (disegno)
        ++disegni_;
    if (scritti_ + blocco_.dimensione() > dimensioneMassimaPagina) {
        if (!fallito_)
            errore_ = descrizioneErrore(
                QStringLiteral("scrivere"), file_.fileName(),
                QStringLiteral("la pagina supera %1 MB, il massimo di una pagina di stampa.")
                    .arg(dimensioneMassimaPagina / (1024 * 1024)));
        fallito_ = true;
        return false;
    }
    return blocco_.dimensione() < dimensioneBlocco || svuota();
}

bool ScrittorePagina::svuota() {
    const QByteArrayView righe = blocco_.righe();
    if (righe.isEmpty())
        return true;
    if (file_.write(righe.data(), righe.size()) != righe.size())
        return fallisci(QStringLiteral("scrivere"));
    scritti_ += righe.size();
    blocco_.svuota();
    return true;
}

bool ScrittorePagina::chiudi() {
    if (!file_.isOpen())
        return !fallito_;
    if (!fallito_)
        svuota();
    file_.close();
    // The block keeps its room for the next page unless a huge page made it grow.
    blocco_.rilascia(2 * dimensioneBlocco);
    return !fallito_;
}

bool ScrittorePagina::fallisci(const QString& azione) {
    if (!fallito_)
        errore_ = descrizioneErrore(azione, file_.fileName(), file_.errorString());
    fallito_ = true;
    return false;
}

Esito scorriPagina(const QString& percorso, const std::function<void(const RecordPagina&)>& azione) {
    QFile file(percorso);
    const auto fallito = [&](const QString& causa) {
        return Errore{erroreFileStampa, descrizioneErrore(QStringLiteral("leggere"), percorso, causa)};
    };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fallito(file.errorString());
    const qint64 dimensione = file.size();
    if (dimensione > dimensioneMassimaPagina)
        return fallito(QStringLiteral("il file non è una pagina di stampa (è troppo grande)."));
    // One read of the whole file: a page file never grows while it is read, and a file that does is
    // read only up to the size it had.
    QByteArray byte(dimensione, Qt::Uninitialized);
    const qint64 letti = dimensione > 0 ? file.read(byte.data(), dimensione) : 0;
    if (letti < 0)
        return fallito(file.errorString());
    byte.resize(letti);

    // Line by line; a line that is no record (a blank one too) is left out by leggiRecord.
    const char* inizio = byte.constData();
    const char* const fine = inizio + byte.size();
    while (inizio < fine) {
        const auto* a = static_cast<const char*>(std::memchr(inizio, '\n', fine - inizio));
        const char* fineRiga = a ? a : fine;
        if (const auto r = leggiRecord(QByteArrayView(inizio, fineRiga - inizio)))
            azione(*r);
        inizio = fineRiga + 1;
    }
    return {};
}

Risultato<QList<RecordPagina>> leggiPagina(const QString& percorso) {
    QList<RecordPagina> record;
    if (const Esito letta = scorriPagina(percorso, [&](const RecordPagina& r) { record.append(r); }); !letta)
        return letta.errore();
    return record;
}

} // namespace lvx::stampa
