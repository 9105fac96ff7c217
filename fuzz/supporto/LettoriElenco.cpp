/*
 * Drives a price-list reader to its end over the bytes it was built on, and aborts through
 * fallisci at the first element or state that breaks a property shared by all readers.
 * controllaLettura calls prossimo in a bounded loop and checks the reader's progress against the
 * byte count after each call. Each element is sent by its variant kind to its own checks, and
 * controllaNumero handles the three figures of an item. The line of every element is carried over
 * to the next, so lines never go back.
 */
#include "supporto/LettoriElenco.h"

#include "supporto/Supporto.h"

#include <cmath>

namespace lvx::fuzz {

namespace {

// A figure flagged Dubbio must carry a reason. One marked Letto must be finite and not negative,
// and a percentage must be at most 100 (100.5 fails). Figures in any other state are not checked.
void controllaNumero(const NumeroPubblicato& n, TipoNumero tipo, const QString& codice) {
    if (n.stato == NumeroPubblicato::Stato::Dubbio && n.motivo.isEmpty())
        fallisci("un numero dubbio senza motivo", codice);
    if (n.stato == NumeroPubblicato::Stato::Letto &&
        (!std::isfinite(n.valore) || n.valore < 0 || (tipo == TipoNumero::Percentuale && n.valore > 100)))
        fallisci("un numero letto fuori dai limiti", codice);
}

} // namespace

QList<ElementoLetto> controllaLettura(LettoreElenco& lettore, const QByteArray& byte) {
    // A line break is "\n", "\r\n" or a lone "\r": the file has at most this many lines.
    const qint64 righe = byte.count('\n') + byte.count('\r') + 1;
    QList<ElementoLetto> letti;
    qint64 rigaPrima = 1;
    // Every element takes bytes of its own: more elements than bytes means the reader goes round.
    for (qsizetype passi = 0; passi <= byte.size() + 1; ++passi) {
        auto r = lettore.prossimo();
        // Checked after every call, whatever it returned: the reader's size must equal the
        // buffer's length, and what it has read may never pass that size.
        if (lettore.letti() > lettore.dimensione() || lettore.dimensione() != byte.size())
            fallisci("avanzamento oltre la dimensione");
        // An error ends the read. It must be FormatoNonRiconosciuto and its text must name a line.
        // A second call must give the same error text, so the reader stays stopped.
        if (!r) {
            const Errore& e = r.errore();
            if (e.numero != Errore::FormatoNonRiconosciuto ||
                !e.descrizione.contains(QStringLiteral("riga "), Qt::CaseInsensitive))
                fallisci("un errore senza numero o senza riga", e.descrizione);
            auto ancora = lettore.prossimo();
            if (ancora || ancora.errore().descrizione != e.descrizione)
                fallisci("la lettura prosegue dopo un errore", e.descrizione);
            return letti;
        }
        // An empty success marks the end, and the call after it must be an empty success too.
        if (!*r) {
            auto ancora = lettore.prossimo();
            if (!ancora || *ancora)
                fallisci("la lettura prosegue dopo la fine");
            return letti;
        }
        const ElementoLetto& e = **r;
        qint64 riga = 0;
        if (const auto* v = std::get_if<VoceLetta>(&e)) {
            riga = v->riga;
            if (v->codice.isEmpty() || v->codice != v->codice.trimmed())
                fallisci("una voce senza codice o con spazi attorno", v->codice);
            controllaNumero(v->prezzo, TipoNumero::Prezzo, v->codice);
            controllaNumero(v->manodopera, TipoNumero::Percentuale, v->codice);
            controllaNumero(v->sicurezza, TipoNumero::Percentuale, v->codice);
            // Each level key, when present, starts with its own level and a colon: livelli[0] with
            // "1:", livelli[2] with "3:".
            for (int k = 0; k < 3; ++k)
                if (!v->livelli[k].isEmpty() && !v->livelli[k].startsWith(QString::number(k + 1) + u':'))
                    fallisci("chiave di livello fuori posto", v->livelli[k]);
        } else if (const auto* i = std::get_if<IntestazioneLetta>(&e)) {
            riga = i->riga;
            if (i->codice.isEmpty() && i->chiave.isEmpty())
                fallisci("un'intestazione senza codice e senza chiave");
            if (i->livello < 0 || i->livello > 3)
                fallisci("livello fuori dai limiti", i->codice);
        } else {
            const auto& s = std::get<RigaScartata>(e);
            riga = s.riga;
            if (s.motivo.isEmpty())
                fallisci("una riga scartata senza motivo");
        }
        // Equal lines are allowed, for elements on the same line. The bound counts every CR and
        // LF, so "a\r\nb" allows 3 lines where it has 2.
        if (riga < rigaPrima || riga > righe)
            fallisci("riga fuori posto", QString::number(riga));
        rigaPrima = riga;
        letti.append(e);
    }
    // Reached only after size + 2 calls that neither ended nor failed.
    fallisci("la lettura non finisce");
}

} // namespace lvx::fuzz
