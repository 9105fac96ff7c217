#include "print/DivisioneRighe.h"

#include "base/Windows1252.h"

#include <algorithm>

namespace lvx::stampa {

namespace {

// Where the character is in the text from `da` on; the text's size when it is not there.
qsizetype trovaOFine(QStringView testo, char16_t carattere, qsizetype da) {
    const qsizetype trovato = testo.indexOf(QChar(carattere), da);
    return trovato < 0 ? testo.size() : trovato;
}

} // namespace

DivisioneRighe::DivisioneRighe(const QString& testo, double larghezza, const CarattereStampa& carattere,
                               QByteArrayView separatori)
    : testo_(testo), disponibile_(larghezza), carattere_(carattere),
      misura_(carattere.famiglia(), carattere.stile()) {
    for (const char s : separatori)
        separatore_[static_cast<unsigned char>(s)] = true;
    if (separatori.size() == 1)
        unicoSeparatore_ = static_cast<unsigned char>(separatori.front());
}

QList<RigaDivisa> DivisioneRighe::tutte(const QString& testo, double larghezza,
                                        const CarattereStampa& carattere, QByteArrayView separatori) {
    DivisioneRighe divisione(testo, larghezza, carattere, separatori);
    QList<RigaDivisa> righe;
    while (auto riga = divisione.prossima())
        righe.append(std::move(*riga));
    return righe;
}

bool DivisioneRighe::caricaParagrafo() {
    // Read through a view: the text is shared with the caller's and is never copied.
    const QStringView testo = testo_;
    if (seguito_ >= testo.size())
        return false;
    // The paragraph ends at the next CR or LF. Each is looked for again only once passed, so the text
    // is scanned once for each.
    if (prossimoCR_ < seguito_)
        prossimoCR_ = trovaOFine(testo, u'\r', seguito_);
    if (prossimoLF_ < seguito_)
        prossimoLF_ = trovaOFine(testo, u'\n', seguito_);
    qsizetype fine = std::min(prossimoCR_, prossimoLF_);
    paragrafo_.resize(0);
    paragrafo_.append(' ');
    windows1252::codificaIn(paragrafo_, testo.sliced(seguito_, fine - seguito_));
    if (fine < testo.size())
        fine += testo[fine] == QLatin1Char('\r') && fine + 1 < testo.size() &&
                        testo[fine + 1] == QLatin1Char('\n')
                    ? 2
                    : 1;
    seguito_ = fine;

    if (spazioSomme_ < paragrafo_.size() + 1) {
        spazioSomme_ = std::max(2 * spazioSomme_, paragrafo_.size() + 1);
        somme_.reset(new qint64[spazioSomme_]);
    }
    qint64* const somma = somme_.get();
    const char* const byte = paragrafo_.constData();
    const qsizetype n = paragrafo_.size();
    const metriche::LarghezzeStile misura = misura_;
    qint64 finora = 0;
    somma[0] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        finora += misura(static_cast<unsigned char>(byte[i]));
        somma[i + 1] = finora;
    }
    inizio_ = 0;
    inCorso_ = true;
    return true;
}

qsizetype DivisioneRighe::separatoreDa(qsizetype posizione) const {
    // Words are short: a plain loop finds the next break sooner than a call to a library search.
    const char* const byte = paragrafo_.constData();
    if (unicoSeparatore_ >= 0) {
        const char separatore = static_cast<char>(unicoSeparatore_);
        for (qsizetype i = posizione; i < paragrafo_.size(); ++i)
            if (byte[i] == separatore)
                return i;
        return -1;
    }
    for (qsizetype i = posizione; i < paragrafo_.size(); ++i)
        if (separatore_[static_cast<unsigned char>(byte[i])])
            return i;
    return -1;
}

std::optional<RigaDivisa> DivisioneRighe::prossima() {
    const auto riga = prossimaCodificata();
    if (!riga)
        return std::nullopt;
    return RigaDivisa{windows1252::decodifica(riga->testo), riga->ultima};
}

std::optional<RigaCodificata> DivisioneRighe::prossimaCodificata() {
    if (!inCorso_ && !caricaParagrafo())
        return std::nullopt;
    const qsizetype s = inizio_;
    const qsizetype n = paragrafo_.size();
    qsizetype p = s; // the line so far is paragrafo_[s, p)
    for (;;) {
        const qsizetype b = separatoreDa(p);
        const qsizetype fine = b < 0 ? n : b;
        if (larghezza(s, fine) < disponibile_) {
            if (b < 0)
                return consegna(n, true);
            p = b + 1;
            continue;
        }
        if (p > s)
            return consegna(p, false);
        // A word wider than the whole line: the characters that fit, at least one.
        qsizetype k = s + 1;
        while (k < fine && larghezza(s, k + 1) < disponibile_)
            ++k;
        return consegna(k, false);
    }
}

RigaCodificata DivisioneRighe::consegna(qsizetype fine, bool ultima) {
    RigaCodificata riga{QByteArrayView(paragrafo_).sliced(inizio_, fine - inizio_), ultima,
                        somme_[fine] - somme_[inizio_]};
    inizio_ = fine;
    while (inizio_ < paragrafo_.size() && paragrafo_.at(inizio_) == ' ')
        ++inizio_;
    // Only blanks were left after the line: it was the paragraph's last.
    if (inizio_ >= paragrafo_.size())
        riga.ultima = true;
    inCorso_ = !riga.ultima;
    return riga;
}

QString DivisioneRighe::resto() const {
    const QString seguito = testo_.mid(seguito_);
    if (!inCorso_)
        return seguito;
    return windows1252::decodifica(QByteArrayView(paragrafo_).sliced(inizio_)) + QStringLiteral("\r\n") +
           seguito;
}

} // namespace lvx::stampa
