/*
 * Opens a price list file, works out its format from the first bytes unless the caller names one,
 * and hands the open device to that format's profiler or reader. apri opens the file and rejects
 * missing, unreadable or empty files. formatoDi peeks at the start, so the chosen reader still
 * begins at byte zero, and uses radiceXml to name the root element. Both public functions follow
 * the same order: open, detect, then dispatch.
 */
#include "pricelist/LettoreElenco.h"

#include "pricelist/LettoriFormati.h"

#include <QFile>
#include <QFileInfo>

namespace lvx {

namespace {

// Only this many leading bytes are examined, so a prolog longer than 64 KiB leaves the root unseen
// and the file is refused as XML without a root.
constexpr qint64 inizioEsaminato = 64 * 1024;

Risultato<std::unique_ptr<QFile>> apri(const QString& percorso) {
    auto file = std::make_unique<QFile>(percorso);
    if (!file->open(QIODevice::ReadOnly)) {
        // After a failed open, exists() tells a missing file from an unreadable one.
        const bool manca = !file->exists();
        return Errore{manca ? Errore::FileNonTrovato : Errore::AccessoNegato,
                      manca ? QStringLiteral("Il file '%1' non esiste.").arg(percorso)
                            : QStringLiteral("Impossibile leggere il file '%1': %2").arg(percorso, file->errorString())};
    }
    // Empty files stop here; otherwise formatoDi would find no root and no '<' and take them as
    // CSV.
    if (file->size() == 0)
        return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("Il file '%1' è vuoto.").arg(percorso)};
    return file;
}

// The name of the root element of an XML text (without its namespace prefix), "" when the text is no XML.
QByteArray radiceXml(const QByteArray& inizio) {
    // Skips a UTF-8 byte order mark and leading blanks; anything but '<' after them means the text
    // is not XML.
    qsizetype i = inizio.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < inizio.size() && QChar::isSpace(static_cast<unsigned char>(inizio[i])))
        ++i;
    if (i >= inizio.size() || inizio[i] != '<')
        return {};
    while (i < inizio.size()) {
        const qsizetype apertura = inizio.indexOf('<', i);
        if (apertura < 0 || apertura + 1 >= inizio.size())
            return {};
        const char dopo = inizio[apertura + 1];
        if (dopo == '?' || dopo == '!') {
            // A declaration, a comment, a document type: up to its end.
            const QByteArray fine = inizio.mid(apertura, 4) == "<!--" ? QByteArray("-->") : QByteArray(">");
            const qsizetype chiusura = inizio.indexOf(fine, apertura + 2);
            if (chiusura < 0)
                return {};
            i = chiusura + fine.size();
            continue;
        }
        // The name runs up to a blank, '>' or '/', so "<six:Documento xmlns=...>" gives
        // "six:Documento", then "Documento".
        qsizetype fine = apertura + 1;
        while (fine < inizio.size() && !QChar::isSpace(static_cast<unsigned char>(inizio[fine])) &&
               inizio[fine] != '>' && inizio[fine] != '/')
            ++fine;
        QByteArray nome = inizio.mid(apertura + 1, fine - apertura - 1);
        if (const qsizetype dueePunti = nome.indexOf(':'); dueePunti >= 0)
            nome = nome.mid(dueePunti + 1);
        return nome;
    }
    return {};
}

Risultato<FormatoElenco> formatoDi(QFile& file) {
    // peek leaves the read position unchanged for the reader.
    const QByteArray inizio = file.peek(inizioEsaminato);
    const QByteArray radice = radiceXml(inizio);
    if (radice.isEmpty()) {
        // Text that starts like XML but yields no root is refused rather than read as CSV.
        if (inizio.trimmed().startsWith('<'))
            return Errore{Errore::FormatoNonRiconosciuto,
                          QStringLiteral("Il file '%1' sembra XML ma non se ne trova l'elemento principale.")
                              .arg(QFileInfo(file.fileName()).fileName())};
        return FormatoElenco::Csv;
    }
    if (radice.compare("PweDocumento", Qt::CaseInsensitive) == 0)
        return FormatoElenco::Xpwe;
    if (radice.compare("Documento", Qt::CaseInsensitive) == 0 || radice.compare("prezzario", Qt::CaseInsensitive) == 0)
        return FormatoElenco::Six;
    return Errore{Errore::FormatoNonRiconosciuto,
                  QStringLiteral("Il file '%1' è XML ma non un elenco prezzi SIX o XPWE (elemento principale '%2').")
                      .arg(QFileInfo(file.fileName()).fileName(), QString::fromUtf8(radice))};
}

} // namespace

Risultato<ProfiloFile> profiloFile(const QString& percorso, std::optional<FormatoElenco> formato) {
    auto file = apri(percorso);
    if (!file)
        return file.errore();
    if (!formato) {
        auto trovato = formatoDi(**file);
        if (!trovato)
            return trovato.errore();
        formato = *trovato;
    }
    switch (*formato) {
    case FormatoElenco::Six:
        return profiloSix(**file);
    case FormatoElenco::Xpwe:
        return profiloXpwe(**file);
    case FormatoElenco::Csv:
        // Csv leaves the switch for the call after it.
        break;
    }
    return profiloCsv(**file);
}

Risultato<std::unique_ptr<LettoreElenco>> apriLettoreElenco(const QString& percorso, const OpzioniLettura& opzioni) {
    auto file = apri(percorso);
    if (!file)
        return file.errore();
    std::optional<FormatoElenco> formato = opzioni.formato;
    if (!formato) {
        auto trovato = formatoDi(**file);
        if (!trovato)
            return trovato.errore();
        formato = *trovato;
    }
    switch (*formato) {
    case FormatoElenco::Six:
        // The reader takes ownership of the open file; only SIX uses the price level, while CSV
        // gets all the options.
        return creaLettoreSix(std::move(*file), opzioni.listino);
    case FormatoElenco::Xpwe:
        return creaLettoreXpwe(std::move(*file));
    case FormatoElenco::Csv:
        break;
    }
    return creaLettoreCsv(std::move(*file), opzioni);
}

} // namespace lvx
