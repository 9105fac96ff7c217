/*
 * Parses a command's arguments into positional arguments and option values, reads a bounded whole
 * number from a text, and writes an output file so that an existing one is replaced only once the
 * new one is complete. leggiArgomenti is the friend that fills the private lists of
 * ArgomentiLetti. Every parsing failure comes back as an Errore with the generic code and an
 * Italian message. scriviUscita asks uscitaPermessa first, then either hands scrivi the target
 * itself or a free name beside it that is renamed over the target afterwards.
 */
#include "cli/Argomenti.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>

namespace lvx::cli {

namespace {

// All parsing errors share the generic code, so only their message tells them apart.
Errore sbagliato(const QString& testo) { return Errore{Errore::ErroreGenerico, testo}; }

} // namespace

std::optional<QString> ArgomentiLetti::valore(const QString& opzione) const {
    const auto v = valori_.constFind(opzione);
    if (v == valori_.constEnd())
        return std::nullopt;
    return *v;
}

Risultato<ArgomentiLetti> leggiArgomenti(const QStringList& argomenti, const QList<Opzione>& opzioni,
                                         qsizetype minimo, qsizetype massimo) {
    ArgomentiLetti letti;
    bool soloPosizionali = false;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString& arg = argomenti[i];
        // "-" alone is an argument (standard input by custom); "--" ends the options.
        if (soloPosizionali || arg.size() < 2 || !arg.startsWith(QLatin1Char('-'))) {
            letti.posizionali_ << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            soloPosizionali = true;
            continue;
        }
        // Names match exactly: "--Sovrascrivi" or "-o=FILE" are unknown options.
        const auto opzione = std::find_if(opzioni.begin(), opzioni.end(), [&](const Opzione& o) { return o.nome == arg; });
        if (opzione == opzioni.end())
            return sbagliato(QStringLiteral("Opzione sconosciuta: %1").arg(arg));
        // A repeated switch is refused too, even though it carries no value.
        if (letti.valori_.contains(arg))
            return sbagliato(QStringLiteral("L'opzione %1 è data più volte.").arg(arg));
        QString valore;
        if (opzione->conValore) {
            if (++i >= argomenti.size())
                return sbagliato(QStringLiteral("Manca il valore di %1.").arg(arg));
            // The next argument is taken verbatim, even if it starts with '-': "-o --prova" gives
            // -o the value "--prova".
            valore = argomenti[i];
        }
        // A switch is stored with an empty value, so presente() finds it and valore() returns an
        // empty text.
        letti.valori_.insert(arg, valore);
    }
    if (letti.posizionali_.size() < minimo)
        return sbagliato(QStringLiteral("Mancano argomenti."));
    // The error names the first argument past the limit: with massimo 1 and "a b", it names "b".
    if (massimo >= 0 && letti.posizionali_.size() > massimo)
        return sbagliato(QStringLiteral("Argomento di troppo: '%1'.").arg(letti.posizionali_[massimo]));
    return letti;
}

Risultato<qint64> leggiIntero(const QString& testo, qint64 minimo, qint64 massimo) {
    bool valido = false;
    const qint64 n = testo.toLongLong(&valido);
    // Text that is not a number and a number outside the range give the same message:
    // leggiIntero("0", 1, 100) fails naming "da 1 a 100".
    if (!valido || n < minimo || n > massimo)
        return sbagliato(QStringLiteral("Numero non valido: '%1' (da %2 a %3).").arg(testo).arg(minimo).arg(massimo));
    return n;
}

Esito uscitaPermessa(const QString& destinazione, bool sovrascrivi) {
    const QFileInfo info(destinazione);
    // QFileInfo::exists() follows links, so a dangling link reports false; checking isSymLink
    // makes such a link count as an existing target.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!sovrascrivi)
        return Errore{Errore::DatabaseEsistente,
                      QStringLiteral("Il file '%1' esiste già: --sovrascrivi per sostituirlo.").arg(destinazione)};
    // Reached only with sovrascrivi, since without it any existing target was refused above.
    if (info.isDir())
        return Errore{Errore::AccessoNegato, QStringLiteral("'%1' è una cartella.").arg(destinazione)};
    return {};
}

Esito scriviUscita(const QString& destinazione, bool sovrascrivi,
                   const std::function<Esito(const QString& percorso)>& scrivi) {
    if (const Esito permessa = uscitaPermessa(destinazione, sovrascrivi); !permessa)
        return permessa;
    const QFileInfo info(destinazione);
    // A missing target has nothing to protect, so scrivi writes it in place.
    if (!info.exists() && !info.isSymLink())
        return scrivi(destinazione);
    // A name beside the target that nothing holds: the writers create their file and refuse an existing
    // one, so the placeholder QTemporaryFile reserves is removed before they run.
    QString nuovo;
    {
        // The name lies in the target's own folder, so the later rename stays on one file system.
        QTemporaryFile segnaposto(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        if (!segnaposto.open())
            return Errore{Errore::ErroreDisco,
                          QStringLiteral("Impossibile scrivere nella cartella di '%1': %2").arg(destinazione, segnaposto.errorString())};
        nuovo = segnaposto.fileName();
    }
    if (const Esito scritto = scrivi(nuovo); !scritto) {
        // Whatever scrivi left under the new name is removed; the target was never touched.
        QFile::remove(nuovo);
        return scritto;
    }
    // rename() replaces the old file in one step: a reader sees the old file or the new one, never none.
    std::error_code ec;
    // encodeName gives the file names in the platform's own encoding for std::filesystem.
    std::filesystem::rename(QFile::encodeName(nuovo).toStdString(), QFile::encodeName(destinazione).toStdString(), ec);
    if (ec) {
        // The rename failed, so the old target is still in place and only the new file is removed.
        QFile::remove(nuovo);
        return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile sostituire '%1': %2")
                                               .arg(destinazione, QString::fromLocal8Bit(ec.message().c_str()))};
    }
    return {};
}

} // namespace lvx::cli
