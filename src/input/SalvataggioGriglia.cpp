#include "input/SalvataggioGriglia.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace lvx {

namespace {

// A kept row, converted and checked: nothing about it can fail any more but the archive itself.
struct RigaPronta {
    int numero = 0;      // as the grid shows it
    QVariantList chiave; // in the order of the table's key fields
    QVariantList valori; // in field order; only the fields a column feeds are meaningful
};

Errore suRiga(int numero, const Errore& e) {
    return {e.numero, QStringLiteral("Riga %1: %2").arg(numero).arg(e.descrizione)};
}

Errore chiaveNonDellaTabella(const QString& tabella) {
    return {Errore::CampoNonTrovato,
            QStringLiteral("Le colonne chiave della griglia non sono la chiave della tabella '%1'.")
                .arg(tabella)};
}

// The key of a stored record as the error box shows it: "1, A.01".
QString testoChiave(const DefinizioneTabella& t, const Record& record) {
    QStringList parti;
    for (const QString& campo : t.chiave)
        parti << record.valore(t.indiceCampo(campo)).toString();
    return parti.join(QStringLiteral(", "));
}

// A key as a reader tells keys apart: texts without regard to case or to blanks around them (" A.01" and
// "a.01" look like one code on the screen), numbers by value.
QString formaConfrontabile(const QVariantList& chiave) {
    QStringList parti;
    for (const QVariant& v : chiave)
        parti << (v.typeId() == QMetaType::QString ? v.toString().trimmed().toCaseFolded()
                                                   : QString::number(v.toDouble(), 'g', 17));
    return parti.join(QChar(0x1f));
}

QString testoChiaveRiga(const QStringList& celle, const QList<int>& colonnaChiave) {
    QStringList parti;
    for (int c : colonnaChiave)
        parti << celle.value(c).trimmed();
    return parti.join(QStringLiteral(", "));
}

int posizioneNellaChiave(const DefinizioneTabella& t, const QString& campo) {
    for (int k = 0; k < t.chiave.size(); ++k)
        if (t.chiave[k].compare(campo, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

} // namespace

SalvataggioGriglia::SalvataggioGriglia(const TabellaSchema& tabella, QList<ColonnaTabella> colonne)
    : tabella_(tabella), colonne_(std::move(colonne)) {}

SalvataggioGriglia SalvataggioGriglia::inOrdineDiCampo(const TabellaSchema& tabella, const QStringList& tag) {
    const DefinizioneTabella* t = tabella.definizione();
    QList<ColonnaTabella> colonne;
    for (int i = 0; i < tag.size(); ++i) {
        // A tag beyond the table's fields gets no field: the save refuses it rather than drop a column.
        const QString campo = t && i < t->campi.size() ? t->campi[i].nome : QString();
        colonne << ColonnaTabella{campo, Etichetta(tag[i]), t && t->eChiave(campo)};
    }
    return {tabella, colonne};
}

Risultato<QStringList> SalvataggioGriglia::MemorizzaTabella(Archivio& archivio,
                                                     const QList<QStringList>& righe) const {
    // The table as the file holds it: values go to the positions, and are checked against the rules, that
    // the archive's own writes use.
    const auto struttura = archivio.struttura(tabella_);
    if (!struttura)
        return struttura.errore();
    const DefinizioneTabella& t = *struttura;

    QList<int> campi;                              // the field each column feeds
    QList<int> colonnaChiave(t.chiave.size(), -1); // the column that holds each key field
    for (int c = 0; c < colonne_.size(); ++c) {
        const ColonnaTabella& colonna = colonne_[c];
        const int campo = colonna.campo.isEmpty() ? -1 : t.indiceCampo(colonna.campo);
        if (campo < 0)
            return Errore{
                Errore::CampoNonTrovato,
                QStringLiteral("La colonna %1 della griglia non è un campo della tabella '%2' ('%3').")
                    .arg(c + 1)
                    .arg(t.nome, colonna.campo)};
        if (campi.contains(campo))
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("Il campo '%1' della tabella '%2' è in due colonne.")
                              .arg(t.campi[campo].nome, t.nome)};
        const int k = posizioneNellaChiave(t, t.campi[campo].nome);
        if (colonna.chiave != (k >= 0))
            return chiaveNonDellaTabella(t.nome);
        if (k >= 0)
            colonnaChiave[k] = c;
        campi << campo;
    }
    // Without the whole key a row could not say which record it is.
    if (t.chiave.isEmpty() || colonnaChiave.contains(-1))
        return chiaveNonDellaTabella(t.nome);

    // Every row is converted and checked before the first write, so a refused save leaves no trace.
    QList<RigaPronta> pronte;
    QList<RigaPronta> scartate; // declined rows: only their key, which keeps their record as it is
    QStringList avvisi;
    struct PrimaRiga {
        int numero;
        QString codice;
    };
    QHash<QString, PrimaRiga> righePerChiave; // the first row of each key, to name both rows of a repeated one
    for (int r = 0; r < righe.size(); ++r) {
        const QStringList& celle = righe[r];
        if (std::any_of(colonnaChiave.cbegin(), colonnaChiave.cend(),
                        [&](int c) { return celle.value(c).trimmed().isEmpty(); }))
            continue;
        RigaPronta riga{r + 1, {}, QVariantList(t.campi.size())};
        const std::optional<QString> avviso = scarto_ ? scarto_(celle, riga.numero) : std::nullopt;
        for (int c = 0; c < colonne_.size(); ++c) {
            if (avviso && !colonne_[c].chiave)
                continue;
            auto valore = valoreDaCampo(colonne_[c].etichetta, celle.value(c));
            if (valore)
                valore = Archivio::convertiPerCampo(t, campi[c], *valore);
            if (!valore)
                return Errore{valore.errore().numero,
                              QStringLiteral("Riga %1, colonna %2 (%3): %4")
                                  .arg(riga.numero)
                                  .arg(c + 1)
                                  .arg(t.campi[campi[c]].nome, valore.errore().descrizione)};
            riga.valori[campi[c]] = *valore;
        }
        for (int c : colonnaChiave)
            riga.chiave << riga.valori[campi[c]];
        const QString confronto = formaConfrontabile(riga.chiave);
        if (const auto prima = righePerChiave.constFind(confronto); prima != righePerChiave.cend())
            return Errore{Errore::ChiaveDuplicata,
                          QStringLiteral("Righe %1 e %2: il codice '%3' è ripetuto; ogni codice può comparire in una "
                                         "sola riga.")
                              .arg(prima->numero)
                              .arg(riga.numero)
                              .arg(prima->codice)};
        righePerChiave.insert(confronto, {riga.numero, testoChiaveRiga(celle, colonnaChiave)});
        if (avviso) {
            avvisi << *avviso;
            scartate << riga;
            continue;
        }
        if (controllo_)
            if (auto ok = controllo_(archivio, celle, riga.valori); !ok)
                return suRiga(riga.numero, ok.errore());
        pronte << riga;
    }

    Archivio::Transazione transazione(archivio);
    if (!transazione.avvio())
        return transazione.avvio().errore();

    // Deletion pass. Which records the rows keep is asked of the archive's key lookup, the same one the
    // writing pass uses: a record is kept exactly when a row will find it, whatever the case of its code
    // or the way a number was typed.
    QSet<qint64> tenuti;
    for (const QList<RigaPronta>* gruppo : {&pronte, &scartate})
        for (const RigaPronta& riga : *gruppo) {
            const auto trovato = archivio.cerca(t.nome, riga.chiave);
            if (!trovato)
                return suRiga(riga.numero, trovato.errore());
            if (*trovato)
                tenuti.insert((*trovato)->id);
        }
    const auto registrati = ambito_ ? ambito_(archivio) : archivio.leggiTabella(t.nome);
    if (!registrati)
        return registrati.errore();
    for (const Record& record : *registrati) {
        if (tenuti.contains(record.id))
            continue;
        if (auto eliminato = archivio.elimina(t.nome, record.id); !eliminato)
            return Errore{eliminato.errore().numero,
                          QStringLiteral("Eliminazione del record '%1': %2")
                              .arg(testoChiave(t, record), eliminato.errore().descrizione)};
    }

    // Writing pass, in grid order.
    for (const RigaPronta& riga : pronte) {
        const auto trovato = archivio.cerca(t.nome, riga.chiave);
        if (!trovato)
            return suRiga(riga.numero, trovato.errore());
        QVariantList valori = *trovato ? (*trovato)->valori : QVariantList(t.campi.size());
        for (int campo : campi)
            valori[campo] = riga.valori[campo];
        if (auto scritto = archivio.aggiungiOModifica(t.nome, *trovato, valori); !scritto)
            return suRiga(riga.numero, scritto.errore());
    }
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return avvisi;
}

TabellaInGriglia TabellaInGriglia::da(const TabellaSchema& tabella, const char* allineamenti, const char* intestazioni,
                                      std::initializer_list<Colonna> colonne, QList<int> larghezze) {
    const QString centrate(static_cast<qsizetype>(qstrlen(allineamenti)), QLatin1Char('4'));
    TabellaInGriglia t;
    t.tabella = &tabella;
    t.griglia = LayoutGriglia::da(QString::fromLatin1(allineamenti), centrate, QString::fromLatin1(intestazioni));
    for (const Colonna& c : colonne) {
        ColonnaGriglia colonna;
        colonna.tag = QString::fromLatin1(c.tag);
        colonna.lunghezza = c.lunghezza;
        t.colonne << colonna;
    }
    t.larghezze = std::move(larghezze);
    return t;
}

Risultato<QList<QStringList>> TabellaInGriglia::leggi(Archivio& archivio) const {
    const auto record = archivio.leggiDove(*tabella, {}, {}, {QStringLiteral("ID")});
    if (!record)
        return record.errore();
    const QStringList tag = tagDelleColonne(colonne);
    QList<QStringList> righe;
    righe.reserve(record->size());
    for (const Record& r : *record) {
        QStringList celle;
        for (int c = 0; c < tag.size(); ++c)
            celle << testoPerCampo(Etichetta(tag[c]), r.valore(c), true);
        righe << celle;
    }
    return righe;
}

SalvataggioGriglia TabellaInGriglia::salvataggio() const {
    return SalvataggioGriglia::inOrdineDiCampo(*tabella, tagDelleColonne(colonne));
}

} // namespace lvx
