/*
 * Keeps named CSV column mappings in a settings file, each under its own section, and lays a saved
 * one on a new file's header row. salvaMappa checks the name, every mapped header and the
 * separator before writing anything, then writes one key per field plus the separator and the
 * encoding. leggiMappa rebuilds a MappaSalvata from that section and takes the spelling of the
 * name that nomiMappe finds in the file. applicaMappa matches saved header names to the header
 * row. Headers pass through normale both when saved and when applied, so the two sides compare
 * alike.
 */
#include "pricelist/MappeImportazione.h"

#include "base/Windows1252.h"

namespace lvx {

namespace {

// Section names are this prefix plus the trimmed mapping name; nomiMappe recognises the prefix
// without regard to case.
const QString prefissoSezione = QStringLiteral("Mappa CSV ");
const QString chiaveSeparatore = QStringLiteral("separatore");
const QString chiaveCodifica = QStringLiteral("codifica");
// A tab separator is stored as this word; on reading it is matched without regard to case, so
// "TAB" also gives a tab.
const QString tabulazione = QStringLiteral("tab");

// For example, "  Lavori " gives the section "Mappa CSV Lavori".
QString sezioneDi(const QString& nome) {
    return prefissoSezione + nome.trimmed();
}

// How a header is compared: blanks and line breaks run together; the comparison ignores case.
QString normale(const QString& intestazione) {
    // simplified trims both ends and turns each inner run of whitespace into one blank, so
    // "Prezzo\n  €" becomes "Prezzo €".
    return intestazione.simplified();
}

// A value the settings file would give back otherwise (one in matching quotes loses them on reading) is
// written inside a further pair.
QString valoreDaScrivere(const QString& v) {
    // Only values of at least two characters that start and end with the same quote get the extra
    // pair: 'x' is written as "'x'", while a lone quote stays as it is.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        return QLatin1Char('"') + v + QLatin1Char('"');
    return v;
}

Errore errore(const QString& testo) {
    return Errore{Errore::ErroreGenerico, testo};
}

} // namespace

// The checks run on the trimmed name, so blanks at either end are allowed, and the first check
// that fails decides the message returned.
std::optional<QString> nomeMappaNonValido(const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Indicare un nome per la mappa delle colonne.");
    for (const QChar c : n)
        if (c == QLatin1Char(']') || c == QLatin1Char('=') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return QStringLiteral("Il nome della mappa non può contenere \"]\", \"=\" o ritorni a capo.");
    if (!windows1252::rappresentabile(n))
        return QStringLiteral("Il nome della mappa contiene caratteri che il file delle impostazioni non può "
                              "conservare.");
    return std::nullopt;
}

Esito salvaMappa(FileIni& impostazioni, const QString& nome, const QStringList& intestazioni,
                 const MappaColonne& mappa, QChar separatore, const QString& codifica) {
    // The name is checked first, so a refused name reports only its own reason.
    if (const auto motivo = nomeMappaNonValido(nome))
        return errore(*motivo);

    // Every value is checked before the first write, so a refused mapping leaves the file as it was.
    std::array<QString, numeroCampiElenco> valori;
    for (int i = 0; i < numeroCampiElenco; ++i) {
        const auto campo = static_cast<CampoElenco>(i);
        // A negative column means the field is not mapped, and its entry in valori stays empty.
        const int colonna = mappa[campo];
        if (colonna < 0)
            continue;
        // The message counts columns from 1, so index 4 is reported as column 5.
        if (colonna >= intestazioni.size())
            return errore(QStringLiteral("Il campo \"%1\" è sulla colonna %2, che l'intestazione non ha.")
                              .arg(etichettaCampoElenco(campo))
                              .arg(colonna + 1));
        const QString v = normale(intestazioni[colonna]);
        if (v.isEmpty())
            return errore(QStringLiteral("La colonna %1 del campo \"%2\" non ha nome nell'intestazione: la mappa "
                                         "non la ritroverebbe.")
                              .arg(colonna + 1)
                              .arg(etichettaCampoElenco(campo)));
        // The length is measured on the value as it will be written, so a header that gains a pair
        // of quotes needs two characters less room.
        if (valoreDaScrivere(v).size() > FileIni::lunghezzaMassimaValore || !windows1252::rappresentabile(v))
            return errore(QStringLiteral("Il nome della colonna %1 (\"%2\") è troppo lungo o contiene caratteri che "
                                         "il file delle impostazioni non può conservare.")
                              .arg(colonna + 1)
                              .arg(v.left(40)));
        valori[static_cast<size_t>(i)] = valoreDaScrivere(v);
    }
    // A null separator means the file's own is used, and a tab is written by name, so only other
    // characters are checked.
    if (!separatore.isNull() && separatore != QLatin1Char('\t') && !windows1252::rappresentabile(QString(separatore)))
        return errore(QStringLiteral("Separatore di colonna non valido."));

    const QString sezione = sezioneDi(nome);
    // scrivi writes into this mapping's section and turns a failed write into ErroreDisco carrying
    // the file's own error text; each caller below stops at the first failure.
    const auto scrivi = [&](const QString& chiave, const QString& valore) -> Esito {
        if (!impostazioni.ScriviIni(sezione, chiave, valore))
            return Errore{Errore::ErroreDisco, impostazioni.erroreScrittura()};
        return {};
    };
    // Fields the mapping leaves out are written empty, which reads as missing: nothing of an earlier
    // mapping of that name survives.
    for (int i = 0; i < numeroCampiElenco; ++i)
        if (Esito e = scrivi(nomeCampoElenco(static_cast<CampoElenco>(i)), valori[static_cast<size_t>(i)]); !e)
            return e;
    // A null separator is written as "", a tab as "tab", and any other character as itself.
    const QString sep = separatore.isNull() ? QString() : separatore == QLatin1Char('\t') ? tabulazione : QString(separatore);
    if (Esito e = scrivi(chiaveSeparatore, sep); !e)
        return e;
    // The encoding is written as given, without any check.
    return scrivi(chiaveCodifica, codifica);
}

std::optional<MappaSalvata> leggiMappa(const FileIni& impostazioni, const QString& nome) {
    // A name that nomeMappaNonValido refuses gives nothing without the file being consulted.
    if (nomeMappaNonValido(nome))
        return std::nullopt;
    const QString sezione = sezioneDi(nome);
    if (!impostazioni.haSezione(sezione))
        return std::nullopt;
    MappaSalvata m;
    m.nome = nome.trimmed();
    // nomiMappe keeps one spelling for names that differ only in case, so at most one entry
    // matches here.
    for (const QString& esistente : nomiMappe(impostazioni))
        if (esistente.compare(m.nome, Qt::CaseInsensitive) == 0)
            m.nome = esistente; // as the file spells it
    // A missing key reads as "", which applicaMappa skips as an unmapped field.
    for (int i = 0; i < numeroCampiElenco; ++i)
        m.colonne[static_cast<size_t>(i)] =
            impostazioni.LeggiIni(sezione, nomeCampoElenco(static_cast<CampoElenco>(i))).value_or(QString());
    // The value is trimmed on reading, so a lone blank separator cannot be saved; a tab is written by name.
    const QString sep = impostazioni.LeggiIni(sezione, chiaveSeparatore).value_or(QString());
    // Any stored value other than "tab" or a single character leaves the separator null.
    if (sep.compare(tabulazione, Qt::CaseInsensitive) == 0)
        m.separatore = QLatin1Char('\t');
    else if (sep.size() == 1)
        m.separatore = sep.front();
    m.codifica = impostazioni.LeggiIni(sezione, chiaveCodifica).value_or(QString());
    return m;
}

// Names are trimmed, and of names that differ only in case the first one met in the file is kept.
QStringList nomiMappe(const FileIni& impostazioni) {
    QStringList nomi;
    for (const QString& sezione : impostazioni.sezioni())
        if (sezione.startsWith(prefissoSezione, Qt::CaseInsensitive)) {
            const QString nome = sezione.mid(prefissoSezione.size()).trimmed();
            if (!nome.isEmpty() && !nomi.contains(nome, Qt::CaseInsensitive))
                nomi.append(nome);
        }
    return nomi;
}

MappaApplicata applicaMappa(const MappaSalvata& mappa, const QStringList& intestazioni) {
    MappaApplicata esito;
    // presa marks the columns already given to a field, so a column is never given to two fields.
    QList<bool> presa(intestazioni.size(), false);
    for (int i = 0; i < numeroCampiElenco; ++i) {
        // The saved name is normalised again, so a hand-edited value with extra blanks still
        // matches.
        const QString cercata = normale(mappa.colonne[static_cast<size_t>(i)]);
        if (cercata.isEmpty())
            continue;
        const auto campo = static_cast<CampoElenco>(i);
        for (int c = 0; c < intestazioni.size(); ++c)
            if (!presa[c] && normale(intestazioni[c]).compare(cercata, Qt::CaseInsensitive) == 0) {
                esito.colonne[campo] = c;
                presa[c] = true;
                break;
            }
        // A field left without a column is listed with the normalised name that was looked for.
        if (esito.colonne[campo] < 0)
            esito.mancanti.append({campo, cercata});
    }
    return esito;
}

} // namespace lvx
