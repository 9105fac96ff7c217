/*
 * Reads, saves and deletes a price-list item in the three modes of ModoElenco, converting between
 * archive records and the item window's boxes and grid rows. layoutVoci fixes, for each mode, the
 * row table, the grid columns and the field each column feeds. LetturaDati uses that layout to
 * turn records into cell texts, and the save paths use it to turn texts back into field values.
 * Mode Epu works on a family: one "Voci" record plus every "Prezzi" record whose code belongs to
 * the family, saved through SalvataggioGriglia. The other modes write one record. Saves and
 * deletes run inside an Archivio::Transazione and return on the first error, before commit.
 */
#include "pricelist/VociElenco.h"

#include "input/CampiInput.h"
#include "input/SalvataggioGriglia.h"
#include "pricelist/FamigliaVoce.h"

namespace lvx {

namespace {

ColonnaGriglia colonna(const char* tag, int lunghezza, bool modificabile = true) {
    ColonnaGriglia c;
    c.tag = QString::fromLatin1(tag);
    c.lunghezza = lunghezza;
    c.modificabile = modificabile;
    return c;
}

// The tag of each column selects the text format that testoPerCampo and valoreDaCampo apply to its
// cells, and the length is the cell width. With offerte, columns for offered price and discount
// are appended, giving twelve columns instead of ten; this matches the two extra fields in the
// Cont layout's campi.
QList<ColonnaGriglia> colonneVoci(bool offerte) {
    // Section and code are the item's own: shown on every row, never edited there.
    QList<ColonnaGriglia> c{colonna("AOL", 1, false), colonna("AOL", 20, false), colonna("AOL", 250),
                            colonna("AOL", 25),       colonna("DOL", 14),        colonna("SOL", 7),
                            colonna("DOL", 14),       colonna("DOL", 14),        colonna("AOL", 1),
                            colonna("DOL", 14)};
    if (offerte)
        c << colonna("DOL", 14) << colonna("SOL", 7);
    return c;
}

// These are the fields fed by the ten grid columns, in column order, matching colonneVoci. Column
// 5 (index 4) is therefore Prezzo, the cell the family save's discard rule reads.
const QStringList campiRiga = {QStringLiteral("Sezione"), QStringLiteral("Voce"),       QStringLiteral("Descrizione"),
                               QStringLiteral("UM"),      QStringLiteral("Prezzo"),     QStringLiteral("Sic"),
                               QStringLiteral("PercMdO"), QStringLiteral("Manodopera"), QStringLiteral("Gruppo"),
                               QStringLiteral("ID")};

// The fields of the item itself in the job tables, which the boxes feed.
const QStringList campiVoce = {QStringLiteral("Sezione"), QStringLiteral("Voce"), QStringLiteral("Desc ridotta"),
                               QStringLiteral("Desc estesa")};

Errore chiaveVuota() {
    return {Errore::ChiaveNulla, QStringLiteral("Indicare la sezione e il codice della voce.")};
}

QString testoCella(const ColonnaGriglia& c, const QVariant& valore) {
    return testoPerCampo(Etichetta(c.tag), valore, true);
}

// Builds one cell per layout field: the field is looked up by name in t and its value is formatted
// with the same column's tag. layout.colonne must be at least as long as layout.campi.
QStringList rigaDaRecord(const LayoutVoci& layout, const DefinizioneTabella& t, const Record& r) {
    QStringList celle;
    for (int c = 0; c < layout.campi.size(); ++c)
        celle << testoCella(layout.colonne[c], r.valore(t.indiceCampo(layout.campi[c])));
    return celle;
}

// A box's value for its field: Null when empty, the field's rules checked; the error names the box.
Risultato<QVariant> valoreBox(const DefinizioneTabella& t, const QString& campo, const char* tag, const QString& testo,
                              const QString& nomeBox) {
    // Two steps, either of which can fail: the text is parsed by the tag's format, then converted
    // by the field's rules. A failure keeps the error number but prefixes the box name, e.g.
    // "Codice: ...".
    auto v = valoreDaCampo(Etichetta(QString::fromLatin1(tag)), testo);
    if (v)
        v = Archivio::convertiPerCampo(t, t.indiceCampo(campo), *v);
    if (!v)
        return Errore{v.errore().numero, QStringLiteral("%1: %2").arg(nomeBox, v.errore().descrizione)};
    return v;
}

// Every priced item of a family, in ID order. The archive preselects by the code's beginning; the
// family rule decides, so "A.01.0010" never passes for an item of "A.01.001".
Risultato<QList<Record>> recordDellaFamiglia(Archivio& archivio, const QString& sezione, const QString& famiglia) {
    const QString f = famiglia.trimmed();
    // The SQL prefix match is only a superset: it compares the first f.size() characters of the
    // trimmed code, ignoring case. Rows are requested ordered by ID, and that order is kept while
    // filtering.
    auto candidati = archivio.leggiDove(tabelle::Prezzi,
                                        QStringLiteral("\"Sezione\" = ? AND upper(substr(trim(\"Voce\"), 1, ?)) = upper(?)"),
                                        {sezione, f.size(), f}, {campi::prezzi::ID});
    if (!candidati)
        return candidati.errore();
    QList<Record> famiglia_;
    const int campoVoce = campi::prezzi::Voce.indice();
    for (const Record& r : *candidati)
        if (appartieneAFamiglia(r.valore(campoVoce).toString(), f))
            famiglia_ << r;
    return famiglia_;
}

Risultato<const DefinizioneTabella*> definizione(const TabellaSchema& tabella) {
    const DefinizioneTabella* t = tabella.definizione();
    if (!t)
        return Errore{Errore::TabellaNonTrovata, QStringLiteral("Tabella '%1' sconosciuta.").arg(tabella.nome())};
    return t;
}

Risultato<QStringList> salvaFamiglia(Archivio& archivio, const VoceDaSalvare& voce) {
    // The grid columns always come from the Epu layout, because only mode Epu reaches this
    // function.
    const LayoutVoci& layout = layoutVoci(ModoElenco::Epu);
    const DefinizioneTabella& tv = *tabelle::Voci.definizione();
    QVariantList valori(tv.campi.size());
    // Each entry maps a "Voci" field to its parse tag, its box text and the box name used in
    // errors. Each value lands at its field's index, so fields with no box stay Null.
    const struct {
        const CampoSchema& campo;
        const char* tag;
        const QString& testo;
        const char* box;
    } boxes[] = {
        {campi::voci::Sezione, "AOL", voce.sezione, "Sezione"},
        {campi::voci::Voce, "AOL", voce.codice, "Codice"},
        {campi::voci::DescRidotta, "AOL", voce.ridotta, "Descrizione ridotta"},
        {campi::voci::DescEstesa, "MOL", voce.estesa, "Descrizione estesa"},
        {campi::voci::ID, "DOL", voce.id, "ID"},
    };
    for (const auto& b : boxes) {
        auto v = valoreBox(tv, b.campo, b.tag, b.testo, QString::fromLatin1(b.box));
        if (!v)
            return v.errore();
        valori[b.campo.indice()] = *v;
    }

    QStringList tag;
    for (const ColonnaGriglia& c : layout.colonne)
        tag << c.tag;
    SalvataggioGriglia griglia = SalvataggioGriglia::inOrdineDiCampo(tabelle::Prezzi, tag);
    const QString famiglia = voce.codice.trimmed();
    // The scope uses the same family rule as LetturaDati. The grid save therefore replaces exactly
    // the family's existing priced items and leaves other items of the section alone.
    griglia.impostaAmbito([&](Archivio& a) { return recordDellaFamiglia(a, voce.sezione, famiglia); });
    // Cell 1 is the code and cell 4 is the price. Returning a message declines the row with that
    // warning; for example, a blank price on row 3 gives "Assenza prezzo per la riga 3 non
    // ammessa". std::nullopt lets the row through.
    griglia.impostaScarto([&](const QStringList& celle, int numero) -> std::optional<QString> {
        const QString codice = celle.value(1);
        if (!appartieneAFamiglia(codice, famiglia))
            return QStringLiteral("Codice articolo incongruente : %1 - %2").arg(famiglia, codice.trimmed());
        if (celle.value(4).trimmed().isEmpty())
            return QStringLiteral("Assenza prezzo per la riga %1 non ammessa").arg(numero);
        return std::nullopt;
    });
    // The section column is the item's: a row can never move an item into another section.
    griglia.impostaControllo([&](Archivio&, const QStringList& celle, const QVariantList&) -> Risultato<void> {
        // The comparison is trimmed and case-insensitive, so a cell " a" matches the item's
        // section "A".
        if (celle.value(0).trimmed().compare(voce.sezione.trimmed(), Qt::CaseInsensitive) != 0)
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("la sezione '%1' non è quella della voce ('%2').")
                              .arg(celle.value(0).trimmed(), voce.sezione.trimmed())};
        return {};
    });

    // The "Voci" record is written before the grid. Any error from either step returns before
    // commit.
    Archivio::Transazione transazione(archivio);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    // The result, found or not, is passed to aggiungiOModifica, which decides between adding and
    // updating.
    const auto esistente = archivio.cerca(tabelle::Voci, {voce.sezione, famiglia});
    if (!esistente)
        return esistente.errore();
    if (auto scritto = archivio.aggiungiOModifica(tabelle::Voci, *esistente, valori); !scritto)
        return scritto.errore();
    auto avvisi = griglia.MemorizzaTabella(archivio, voce.righe);
    if (!avvisi)
        return avvisi.errore();
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    // Returns the warnings of the declined rows, or an empty list when every row was kept.
    return avvisi;
}

Risultato<QStringList> salvaVoceSingola(Archivio& archivio, ModoElenco modo, const VoceDaSalvare& voce) {
    const LayoutVoci& layout = layoutVoci(modo);
    const auto def = definizione(*layout.tabella);
    if (!def)
        return def.errore();
    const DefinizioneTabella& t = **def;
    QVariantList valori(t.campi.size());
    // These parallel arrays are indexed like campiVoce: the box text, its parse tag (MOL for the
    // extended description) and the box name used in errors.
    const QString* testiBox[] = {&voce.sezione, &voce.codice, &voce.ridotta, &voce.estesa};
    const char* tagBox[] = {"AOL", "AOL", "AOL", "MOL"};
    const char* nomiBox[] = {"Sezione", "Codice", "Descrizione ridotta", "Descrizione estesa"};
    for (int b = 0; b < campiVoce.size(); ++b) {
        auto v = valoreBox(t, campiVoce[b], tagBox[b], *testiBox[b], QString::fromLatin1(nomiBox[b]));
        if (!v)
            return v.errore();
        valori[t.indiceCampo(campiVoce[b])] = *v;
    }
    // The row's own columns (from 3: section and code are the boxes').
    const QStringList riga = voce.righe.value(0);
    for (int c = 2; c < layout.campi.size(); ++c) {
        const int campo = t.indiceCampo(layout.campi[c]);
        auto v = valoreDaCampo(Etichetta(layout.colonne[c].tag), riga.value(c));
        if (v)
            v = Archivio::convertiPerCampo(t, campo, *v);
        // The error names the column from 1 and its field; for example, a bad price gives "Colonna
        // 5 (Prezzo): ...".
        if (!v)
            return Errore{v.errore().numero, QStringLiteral("Colonna %1 (%2): %3")
                                                 .arg(c + 1)
                                                 .arg(layout.campi[c], v.errore().descrizione)};
        valori[campo] = *v;
    }
    Archivio::Transazione transazione(archivio);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    // The lookup key is the converted Sezione and Voce values, not the raw box texts.
    const auto esistente =
        archivio.cerca(t.nome, {valori[t.indiceCampo(campiVoce[0])], valori[t.indiceCampo(campiVoce[1])]});
    if (!esistente)
        return esistente.errore();
    if (auto scritto = archivio.aggiungiOModifica(t.nome, *esistente, valori); !scritto)
        return scritto.errore();
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    // A single-item save declines no rows, so it returns no warnings.
    return QStringList();
}

} // namespace

// The three layouts are static locals, built on the first call. Lvx reuses the Epu grid and
// columns over the job table "EPU". Cont has twelve columns, and the two extra fields are appended
// to campiRiga. Only Epu sets piuRighe.
const LayoutVoci& layoutVoci(ModoElenco modo) {
    static const LayoutVoci epu{
        QStringLiteral("Elenco Prezzi"), &tabelle::Prezzi,
        LayoutGriglia::da(QStringLiteral("17707707777"), QStringLiteral("44444444444"),
                          QStringLiteral("|Sez.|Voce|Definizione|U.M.|€ Prezzo|% Sic|% MdO|€ Mdo|Gr.|ID|")),
        colonneVoci(false), campiRiga, true};
    static const LayoutVoci lvx{
        QStringLiteral("Elenco Prezzi Computo"), &tabelle::Epu, epu.griglia, colonneVoci(false), campiRiga, false};
    static const LayoutVoci cont{
        QStringLiteral("Contabilità Prezzi Offerti"), &tabelle::PrezziOfferti,
        LayoutGriglia::da(QStringLiteral("1770770777777"), QStringLiteral("4444444444444"),
                          QStringLiteral("|Sez.|Voce|Definizione|U.M.|€ Prezzo|% Sic|% MdO|€ Mdo|Gr.|ID|Pr.Off.|Rib.|")),
        colonneVoci(true), campiRiga + QStringList{QStringLiteral("Prezzo offerto"), QStringLiteral("Ribasso")}, false};
    // Cont, and any value outside the three listed cases, returns cont.
    switch (modo) {
    case ModoElenco::Epu:
        return epu;
    case ModoElenco::Lvx:
        return lvx;
    case ModoElenco::Cont:
        break;
    }
    return cont;
}

QString codiceDaAprire(ModoElenco modo, const QString& codice) {
    // In Epu, an item opens as its family through famigliaDi; the other modes only trim the code.
    return modo == ModoElenco::Epu ? famigliaDi(codice) : codice.trimmed();
}

Risultato<DatiVoce> LetturaDati(Archivio& archivio, ModoElenco modo, const QString& sezione, const QString& codice) {
    const LayoutVoci& layout = layoutVoci(modo);
    const auto def = definizione(*layout.tabella);
    if (!def)
        return def.errore();
    DatiVoce dati;
    // A blank key yields an empty DatiVoce with trovata false, not an error. The table definition
    // is still checked first.
    if (sezione.trimmed().isEmpty() || codice.trimmed().isEmpty())
        return dati;
    // The descriptions come from "Voci" and the rows from "Prezzi" independently. A family can
    // therefore have rows while trovata is false, or a record with no rows.
    if (modo == ModoElenco::Epu) {
        const auto famiglia = archivio.cerca(tabelle::Voci, {sezione, codice.trimmed()});
        if (!famiglia)
            return famiglia.errore();
        if (*famiglia) {
            const Record& r = **famiglia;
            dati.trovata = true;
            dati.ridotta = r.valore(campi::voci::DescRidotta).toString();
            dati.estesa = r.valore(campi::voci::DescEstesa).toString();
            // The ID is formatted with the DOL tag, the same tag salvaFamiglia uses to parse the
            // ID box.
            dati.id = testoPerCampo(Etichetta(QStringLiteral("DOL")), r.valore(campi::voci::ID), true);
        }
        const auto righe = recordDellaFamiglia(archivio, sezione, codice);
        if (!righe)
            return righe.errore();
        for (const Record& r : *righe)
            dati.righe << rigaDaRecord(layout, **def, r);
        return dati;
    }
    const auto voce = archivio.cerca(layout.tabella->nome(), {sezione, codice.trimmed()});
    if (!voce)
        return voce.errore();
    if (*voce) {
        const Record& r = **voce;
        dati.trovata = true;
        // Outside Epu, the descriptions are the third and fourth campiVoce fields of the row's own
        // table.
        dati.ridotta = r.valore((*def)->indiceCampo(campiVoce[2])).toString();
        dati.estesa = r.valore((*def)->indiceCampo(campiVoce[3])).toString();
        dati.righe << rigaDaRecord(layout, **def, r);
    }
    return dati;
}

Risultato<QStringList> SalvaVoce(Archivio& archivio, ModoElenco modo, const VoceDaSalvare& voce) {
    // Checking here means neither save path ever receives a blank section or code.
    if (voce.sezione.trimmed().isEmpty() || voce.codice.trimmed().isEmpty())
        return chiaveVuota();
    if (modo == ModoElenco::Epu)
        return salvaFamiglia(archivio, voce);
    return salvaVoceSingola(archivio, modo, voce);
}

Risultato<void> CancellaVoce(Archivio& archivio, ModoElenco modo, const QString& sezione, const QString& codice) {
    if (sezione.trimmed().isEmpty() || codice.trimmed().isEmpty())
        return chiaveVuota();
    // In Epu the item record is the family's "Voci" record; in the other modes it is the layout's
    // table record.
    const TabellaSchema& tabella = modo == ModoElenco::Epu ? tabelle::Voci : *layoutVoci(modo).tabella;
    Archivio::Transazione transazione(archivio);
    if (!transazione.avvio())
        return transazione.avvio();
    const auto voce = archivio.cerca(tabella, {sezione, codice.trimmed()});
    if (!voce)
        return voce.errore();
    QList<Record> daEliminare;
    if (*voce)
        daEliminare << **voce;
    // In Epu, the family's priced items are deleted before the "Voci" record.
    if (modo == ModoElenco::Epu) {
        const auto famiglia = recordDellaFamiglia(archivio, sezione, codice);
        if (!famiglia)
            return famiglia.errore();
        for (const Record& r : *famiglia)
            if (auto eliminato = archivio.elimina(tabelle::Prezzi, r.id); !eliminato)
                return eliminato;
        // The error is raised only when neither the family record nor any priced item exists;
        // either one alone is enough to delete.
        if (!*voce && famiglia->isEmpty())
            return Errore{Errore::ChiaveNulla,
                          QStringLiteral("La voce '%1' della sezione '%2' non è nell'elenco.").arg(codice.trimmed(), sezione)};
    } else if (!*voce) {
        return Errore{Errore::ChiaveNulla,
                      QStringLiteral("La voce '%1' della sezione '%2' non è nell'elenco.").arg(codice.trimmed(), sezione)};
    }
    // The item record, if found, is deleted last, just before commit.
    for (const Record& r : daEliminare)
        if (auto eliminato = archivio.elimina(tabella, r.id); !eliminato)
            return eliminato;
    return transazione.commit();
}

} // namespace lvx
