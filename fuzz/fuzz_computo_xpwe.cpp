// XPWE bills from any bytes: the reader never crashes and always ends; what the conversion makes of
// what it read is a job the archive can hold: every line numbered in a block the job has, under a
// one-character section, with an expression the program evaluates to a quantity it can store, and codes
// of one character; every report counted.
#include "input/Espressione.h"
#include "quantities/ImportazioneComputoXpwe.h"
#include "quantities/ValutazioneMisure.h"
#include "supporto/Supporto.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    QBuffer b;
    b.setData(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione)));
    const auto letto = lvx::leggiComputoXpwe(b);
    if (!letto)
        return 0;
    const lvx::LavoroXpwe l = lvx::convertiComputoXpwe(*letto, {});
    const lvx::ResocontoComputoXpwe& r = l.resoconto;
    qint64 segnalate = 0;
    for (const qint64 n : r.perGenere)
        segnalate += n;
    if (segnalate != r.segnalazioni.size())
        lvx::fuzz::fallisci("segnalazioni non contate");
    if (r.righe != l.righe.size() || r.vociLavoro != l.voci.size())
        lvx::fuzz::fallisci("conteggi diversi dal lavoro");
    QList<int> blocchi;
    for (const auto& [numero, descrizione] : l.blocchi) {
        if (numero < 1 || blocchi.contains(numero) || descrizione.size() > 60)
            lvx::fuzz::fallisci("blocco fuori forma", descrizione);
        blocchi << numero;
    }
    for (const lvx::VoceLavoroXpwe& v : l.voci)
        if (v.sezione.size() != 1 || v.voce.isEmpty() || v.gruppo.size() > 1 || v.descRidotta.size() > 250 ||
            v.descrizione.size() > 250 || v.um.size() > 25)
            lvx::fuzz::fallisci("voce fuori forma", v.voce);
    for (const lvx::RigaLavoroXpwe& g : l.righe) {
        if (g.progr < 1 || g.sezione.size() != 1 || g.voce.isEmpty() || g.codice1.size() > 1 || g.codice2.size() > 1)
            lvx::fuzz::fallisci("riga fuori forma", g.voce);
        if (blocchi.isEmpty() ? g.blocco != 1 : !blocchi.contains(g.blocco))
            lvx::fuzz::fallisci("riga in un blocco che il lavoro non ha");
        if (g.voce.size() > 20 && r.quante(lvx::SegnalazioneXpwe::Genere::CodiceLungo) == 0)
            lvx::fuzz::fallisci("codice lungo non segnalato", g.voce);
        if (g.espressione.isEmpty())
            continue;
        const lvx::EsitoEspressione e = lvx::CalcolaEspressione(g.espressione);
        if (!e.corretta())
            lvx::fuzz::fallisci("espressione non corretta", g.espressione);
        if (e.numero() != g.valore)
            lvx::fuzz::fallisci("valore diverso da quello dell'espressione", g.espressione);
        if (const auto errore = lvx::erroreQuantita(lvx::valutaInRicalcolo(e.numero(), {}, {}).quantita))
            lvx::fuzz::fallisci("quantità che la riga non può tenere", g.espressione);
    }
    return 0;
}
