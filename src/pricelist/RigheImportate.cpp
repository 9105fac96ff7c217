/*
 * Shapes imported texts to the archive's field sizes and writes imported rows. tagliato cuts a
 * text, and descrizioniDi uses it to fit the short description while keeping the cut part in the
 * extended one. Riga holds one value per field of its table and hands them to the archive in one
 * call.
 */
#include "pricelist/RigheImportate.h"

namespace lvx::importazione {

QString tagliato(const QString& testo, int massimo) {
    if (testo.size() <= massimo)
        return testo;
    // Example: a 300-character text with massimo 250 starts with fine at 249. A blank found past
    // 187 (250*3/4) moves the cut there, and the ellipsis keeps the result within massimo.
    int fine = massimo - 1;
    const int spazio = testo.lastIndexOf(QLatin1Char(' '), fine);
    if (spazio > massimo * 3 / 4)
        fine = spazio;
    return testo.left(fine).trimmed() + QChar(0x2026);
}

Descrizioni descrizioniDi(const Testi& t) {
    Descrizioni d;
    QString breve = t.breve;
    if (breve.isEmpty())
        breve = t.estesa.simplified();
    d.ridotta = tagliato(breve, lunghezzaDescrizione);
    d.estesa = t.estesa;
    // The short text is put before the extended one only when it was cut and the extended text
    // does not already begin with it.
    if (d.ridotta != breve && !t.estesa.startsWith(breve))
        d.estesa = t.estesa.isEmpty() ? breve : breve + QStringLiteral("\n\n") + t.estesa;
    return d;
}

Riga::Riga(const TabellaSchema& tabella) : tabella_(tabella) { valori_.resize(tabella.definizione()->campi.size()); }

Riga& Riga::con(const CampoSchema& campo, const QVariant& valore) {
    Q_ASSERT(&campo.tabella() == &tabella_);
    valori_[campo.indice()] = valore;
    return *this;
}

Esito Riga::scriviIn(Archivio& archivio) const {
    if (auto r = archivio.aggiungi(tabella_, valori_); !r)
        return r.errore();
    return {};
}

Errore importazioneAnnullata() {
    return Errore{Errore::Annullato, QStringLiteral("Importazione annullata: nessun file è stato scritto.")};
}

} // namespace lvx::importazione
