#pragma once

#include "base/Risultato.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The rules every command of lvx-cli follows, in one place:
//  - the command's own archive (the job, the price list, the file to import) comes first, other
//    archives are options ("--riferimento ALTRO.LVX");
//  - "-o PATH" names the file a command writes; an existing one is refused (exit 1, the message names
//    it) unless "--sovrascrivi" is given, and then it is replaced only once the new file is complete;
//  - an option the command does not know, an option without its value, an option given twice, too
//    few or too many arguments: a usage error (exit 2, the usage text);
//  - exit status 0 only when the command did all it was asked.

namespace lvx::cli {

inline constexpr int esitoOk = 0;
inline constexpr int esitoErrore = 1;
inline constexpr int esitoUso = 2;

// One option a command accepts: "--nome VALORE" when conValore, otherwise a switch.
struct Opzione {
    QString nome;
    bool conValore = false;
};

// The options every command that writes a file accepts.
inline const Opzione opzioneUscita{QStringLiteral("-o"), true};
inline const Opzione opzioneSovrascrivi{QStringLiteral("--sovrascrivi"), false};

// What a command was given: the other arguments in order, the options that were set.
class ArgomentiLetti {
public:
    const QStringList& posizionali() const { return posizionali_; }
    // The argument at i, or empty when there are fewer.
    QString posizionale(qsizetype i) const { return posizionali_.value(i); }
    bool presente(const QString& opzione) const { return valori_.contains(opzione); }
    // The value of an option, nothing when it was not given.
    std::optional<QString> valore(const QString& opzione) const;

private:
    friend Risultato<ArgomentiLetti> leggiArgomenti(const QStringList&, const QList<Opzione>&, qsizetype, qsizetype);
    QStringList posizionali_;
    QHash<QString, QString> valori_;
};

// Reads the arguments after the command's name against the options it accepts; options may come
// anywhere, "--" makes every argument after it positional. Between minimo and massimo positional
// arguments are expected (massimo -1: any number). The error is the usage error's message, in Italian.
Risultato<ArgomentiLetti> leggiArgomenti(const QStringList& argomenti, const QList<Opzione>& opzioni,
                                         qsizetype minimo, qsizetype massimo);

// A whole number in [minimo, massimo] from an argument; the error names the argument.
Risultato<qint64> leggiIntero(const QString& testo, qint64 minimo, qint64 massimo);

// Whether destinazione may be written: refused when it exists and sovrascrivi was not given (the error
// names the file). scriviUscita checks it too; a command that does slow work before writing checks it
// first.
Esito uscitaPermessa(const QString& destinazione, bool sovrascrivi);

// Writes the file destinazione through scrivi, which is handed the path to write (it must create the
// file there, as the generators and the writers do). An existing destinazione is refused unless
// sovrascrivi; when it is replaced, scrivi writes a new file beside it that takes its place only once
// scrivi succeeded, so a failure leaves the old file as it was. The refusal comes before scrivi is
// called, so no work is done for a file that would be refused; its error names the file.
Esito scriviUscita(const QString& destinazione, bool sovrascrivi,
                   const std::function<Esito(const QString& percorso)>& scrivi);

} // namespace lvx::cli
