/*
 * Holds the fixed vocabulary of the generated price lists and builds description text from it.
 * modelli gives the sections, chapters and families; clausole, paragrafi and titoliParagrafi feed
 * extended descriptions, and precisazioni supplies the tails of item descriptions. estesaFamiglia,
 * descrizioneVoce and estesaLunga take an Estrazione, such as Sorteggio::estrazione, which returns
 * an index below its argument, so every choice comes from the caller's draws and the same draws
 * give the same text. estesaLunga measures its text in UTF-8 bytes through a pool that frasi
 * builds once. Every table is a function-local static, built on first use and returned by
 * reference.
 */
#include "generatori/Vocabolario.h"

#include <cmath>
#include <cstring>

namespace lvx::generatori {

// Five sections, keyed 'A', 'B', 'C', 'D' and 'S', with 13 chapters, 28 families and 97 variants
// in all. A chapter gives a two-digit code, a title, a character ('1' or '2') and its families. A
// family gives a short title, the extended text read as f.estesa, a unit, four numbers and two to
// five variants. In every family each pair of numbers is ascending, as in 4.5 before 18.0 and 25
// before 45.
const std::vector<ModelloSezione>& modelli() {
    // The extended texts end without a full stop because estesaFamiglia and estesaLunga add one.
    // The units are the strings misuraPer compares, so "m³", "m²", "m" and "kg" get their own
    // expression shapes and "cad" gets a count. The texts are UTF-8 literals with accents and
    // superscripts, read through testo.
    static const std::vector<ModelloSezione> m = {
        {'A',
         "OPERE EDILI",
         {{"01",
           "SCAVI E RINTERRI",
           '1',
           {{"Scavo di sbancamento",
             "Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico sui mezzi di trasporto, "
             "la regolarizzazione delle pareti e del fondo e ogni onere per dare il lavoro finito a regola d'arte",
             "m³", 4.5, 18.0, 25, 45,
             {"in terreno di qualsiasi natura e consistenza", "in roccia tenera", "in roccia dura con uso di martellone",
              "in presenza di acqua di falda"}},
            {"Scavo a sezione obbligata",
             "Scavo a sezione obbligata a pareti verticali, eseguito con mezzi meccanici fino alla profondità "
             "indicata, compresi gli aggottamenti e le sbadacchiature occorrenti",
             "m³", 9.0, 42.0, 30, 55,
             {"fino a 1,50 m di profondità", "da 1,50 a 3,00 m di profondità", "oltre 3,00 m di profondità"}},
            {"Rinterro con materiale di scavo",
             "Rinterro eseguito con materiale proveniente dagli scavi, steso a strati e compattato con mezzi idonei",
             "m³", 3.0, 9.5, 35, 50,
             {"con mezzi meccanici", "a mano in zone ristrette"}}}},
          {"02",
           "DEMOLIZIONI E RIMOZIONI",
           '1',
           {{"Demolizione di muratura",
             "Demolizione totale o parziale di muratura di qualsiasi genere, eseguita con mezzi manuali o "
             "meccanici, compreso l'abbassamento e il carico del materiale di risulta",
             "m³", 38.0, 140.0, 55, 75,
             {"in mattoni pieni", "in blocchi di calcestruzzo", "in pietrame", "in calcestruzzo armato"}},
            {"Rimozione di pavimento",
             "Rimozione di pavimento di qualsiasi tipo, compreso il sottofondo fino a 5 cm e il trasporto "
             "del materiale di risulta a deposito",
             "m²", 7.0, 22.0, 60, 80,
             {"in ceramica", "in marmo", "in legno", "in linoleum o gomma"}}}},
          {"03",
           "CONGLOMERATI CEMENTIZI E ACCIAIO",
           '1',
           {{"Calcestruzzo per strutture",
             "Calcestruzzo a prestazione garantita per strutture in elevazione e di fondazione, confezionato "
             "con cemento tipo CEM II, gettato in opera e vibrato",
             "m³", 110.0, 185.0, 15, 30,
             {"classe di resistenza C20/25", "classe di resistenza C25/30", "classe di resistenza C28/35",
              "classe di resistenza C32/40"}},
            {"Acciaio per cemento armato",
             "Acciaio in barre ad aderenza migliorata B450C, tagliato, sagomato e posto in opera, comprese "
             "le legature e gli sfridi",
             "kg", 1.1, 2.2, 30, 45,
             {"diametro da 6 a 12 mm", "diametro da 14 a 20 mm", "diametro oltre 20 mm"}},
            {"Casseforme",
             "Casseforme per getti di conglomerato cementizio, compreso il disarmo, la pulizia e il ripristino",
             "m²", 18.0, 42.0, 55, 70,
             {"per fondazioni", "per pilastri e travi", "per solette piene", "per pareti curve"}}}},
          {"04",
           "MURATURE E TRAMEZZATURE",
           '1',
           {{"Muratura in blocchi",
             "Muratura portante o di tamponamento eseguita con blocchi legati con malta cementizia, compresi "
             "i ponteggi di servizio fino a 3,50 m",
             "m²", 32.0, 78.0, 40, 60,
             {"spessore 12 cm", "spessore 20 cm", "spessore 25 cm", "spessore 30 cm"}},
            {"Tramezzo in laterizio forato",
             "Tramezzo in laterizio forato posto in opera con malta bastarda, compresi i tagli e gli sfridi",
             "m²", 22.0, 38.0, 50, 65,
             {"spessore 8 cm", "spessore 10 cm", "spessore 12 cm"}}}},
          {"05",
           "INTONACI E TINTEGGIATURE",
           '1',
           {{"Intonaco civile",
             "Intonaco civile per interni ed esterni costituito da rinzaffo, arriccio e strato di finitura, "
             "su superfici verticali e orizzontali",
             "m²", 14.0, 29.0, 60, 75,
             {"per interni", "per esterni", "su soffitti"}},
            {"Tinteggiatura",
             "Tinteggiatura di superfici intonacate, previa preparazione del fondo e applicazione di fissativo",
             "m²", 4.0, 12.0, 65, 80,
             {"con idropittura traspirante", "con pittura lavabile", "con pittura ai silicati", "con smalto murale"}}}},
          {"06",
           "PAVIMENTI E RIVESTIMENTI",
           '1',
           {{"Pavimento in gres porcellanato",
             "Pavimento in piastrelle di gres porcellanato di prima scelta posate con adesivo su sottofondo "
             "predisposto, comprese le fughe e la pulizia finale",
             "m²", 38.0, 85.0, 35, 50,
             {"formato 30x30 cm", "formato 60x60 cm", "formato 30x60 cm", "formato 120x60 cm"}},
            {"Massetto di sottofondo",
             "Massetto di sottofondo in sabbia e cemento, tirato in piano e frattazzato, per la posa di pavimenti",
             "m²", 12.0, 24.0, 40, 55,
             {"spessore 4 cm", "spessore 6 cm", "per ogni cm in più"}}}}}},
        {'B',
         "OPERE STRADALI",
         {{"01",
           "PAVIMENTAZIONI STRADALI",
           '1',
           {{"Conglomerato bituminoso",
             "Conglomerato bituminoso confezionato a caldo in impianto, steso con vibrofinitrice e costipato "
             "con rulli, compresa la mano d'attacco in emulsione bituminosa",
             "m²", 6.5, 19.0, 10, 25,
             {"strato di base spessore 8 cm", "strato di collegamento (binder) spessore 5 cm",
              "strato di usura spessore 3 cm", "tappeto drenante spessore 4 cm"}},
            {"Fondazione stradale",
             "Fondazione stradale in misto granulare stabilizzato, steso e compattato fino al 95% della densità "
             "massima",
             "m³", 22.0, 38.0, 15, 25,
             {"con materiale di cava", "con materiale riciclato certificato"}}}},
          {"02",
           "CORDOLI E SEGNALETICA",
           '1',
           {{"Cordolo in calcestruzzo",
             "Cordolo prefabbricato in calcestruzzo vibrocompresso posato su letto di calcestruzzo, compresa "
             "la stuccatura dei giunti",
             "m", 16.0, 34.0, 35, 50,
             {"sezione 12x25 cm", "sezione 15x25 cm", "sezione 8x25 cm per aiuole"}},
            {"Segnaletica orizzontale",
             "Segnaletica orizzontale con vernice rifrangente premiscelata, compreso il tracciamento",
             "m", 0.35, 1.2, 40, 55,
             {"striscia larghezza 12 cm", "striscia larghezza 15 cm", "striscia larghezza 25 cm"}}}}}},
        {'C',
         "IMPIANTI ELETTRICI",
         {{"01",
           "CAVI E CONDUTTURE",
           '2',
           {{"Cavo unipolare FG17",
             "Cavo unipolare flessibile in rame isolato, non propagante l'incendio, posto in opera entro "
             "tubazioni o canalizzazioni predisposte",
             "m", 0.8, 6.5, 30, 45,
             {"sezione 1,5 mm²", "sezione 2,5 mm²", "sezione 4 mm²", "sezione 6 mm²", "sezione 10 mm²"}},
            {"Tubo in PVC corrugato",
             "Tubo protettivo in PVC corrugato flessibile, posto in opera sotto traccia o a pavimento",
             "m", 1.8, 5.5, 50, 65,
             {"diametro 16 mm", "diametro 20 mm", "diametro 25 mm", "diametro 32 mm"}}}},
          {"02",
           "APPARECCHI E QUADRI",
           '2',
           {{"Punto luce",
             "Punto luce completo di linea dorsale, scatola di derivazione, frutto e placca, dal quadro di piano "
             "al centro luce",
             "cad", 38.0, 95.0, 45, 60,
             {"interrotto", "deviato", "invertito", "a relè"}},
            {"Interruttore magnetotermico",
             "Interruttore automatico magnetotermico modulare, montato entro quadro predisposto, compresi i "
             "collegamenti",
             "cad", 24.0, 160.0, 15, 25,
             {"1P+N 10 A", "1P+N 16 A", "4P 25 A", "4P 63 A"}}}}}},
        {'D',
         "IMPIANTI IDRICO-SANITARI",
         {{"01",
           "TUBAZIONI",
           '2',
           {{"Tubazione in polietilene",
             "Tubazione in polietilene ad alta densità PE100 per acqua potabile, posta in opera con giunzioni "
             "a saldatura, compresi i pezzi speciali",
             "m", 4.0, 38.0, 25, 40,
             {"diametro 32 mm", "diametro 63 mm", "diametro 110 mm", "diametro 160 mm"}},
            {"Tubazione in PVC per scarichi",
             "Tubazione in PVC rigido per scarichi civili, con giunti a bicchiere e guarnizione elastomerica",
             "m", 6.0, 32.0, 30, 45,
             {"diametro 50 mm", "diametro 110 mm", "diametro 125 mm", "diametro 160 mm"}}}},
          {"02",
           "APPARECCHI SANITARI",
           '2',
           {{"Vaso igienico",
             "Vaso igienico in porcellana vetrificata bianca, completo di sedile, cassetta di scarico e "
             "allacciamenti",
             "cad", 180.0, 420.0, 25, 35,
             {"a pavimento", "sospeso", "per disabili"}},
            {"Lavabo",
             "Lavabo in porcellana vetrificata bianca completo di rubinetteria miscelatrice e sifone",
             "cad", 150.0, 380.0, 25, 35,
             {"da 60 cm su colonna", "da 65 cm sospeso", "per disabili"}}}}}},
        {'S',
         "SICUREZZA",
         {{"01",
           "APPRESTAMENTI",
           '1',
           {{"Ponteggio metallico",
             "Ponteggio metallico fisso a telai prefabbricati, compresi montaggio, smontaggio, ancoraggi, "
             "tavole fermapiede e parapetti, per il primo mese",
             "m²", 7.5, 16.0, 50, 65,
             {"altezza fino a 10 m", "altezza oltre 10 m", "per ogni mese successivo"}},
            {"Recinzione di cantiere",
             "Recinzione provvisoria di cantiere con pannelli in rete elettrosaldata su basi in calcestruzzo, "
             "compreso montaggio e smontaggio",
             "m", 9.0, 22.0, 45, 60,
             {"altezza 2,00 m", "con telo oscurante"}}}}}},
    };
    return m;
}

// The clauses a price list adds to a family's extended description: what the price includes and
// excludes, how the work is measured, the rules the materials follow. Two to four of them bring an
// extended description to the 400-800 characters of a real regional price list.
const std::vector<const char*>& clausole() {
    // Twelve clauses. estesaFamiglia walks them cyclically from a drawn start, so the clauses that
    // appear together are always consecutive in this list, wrapping from the last back to the
    // first; frasi also puts them ahead of the paragraphs in its pool.
    static const std::vector<const char*> c = {
        "Nel prezzo si intendono compresi e compensati ogni onere e magistero per dare l'opera finita a "
        "perfetta regola d'arte, secondo le prescrizioni del capitolato speciale d'appalto.",
        "Sono compresi la fornitura dei materiali, il trasporto a piè d'opera, lo sfrido, il sollevamento "
        "al piano di lavoro e l'assistenza muraria.",
        "È esclusa la sola fornitura degli elementi compensati a parte con le relative voci di elenco.",
        "La misurazione è eseguita secondo le dimensioni geometriche effettive, senza tener conto delle "
        "sovrapposizioni e degli sfridi.",
        "I materiali impiegati sono provvisti di marcatura CE e di dichiarazione di prestazione conforme "
        "alle norme UNI EN vigenti.",
        "Compresi gli oneri per la sicurezza intrinseci alla lavorazione, la pulizia finale e "
        "l'allontanamento dei materiali di risulta a discarica autorizzata.",
        "Valutato per la quantità effettivamente eseguita, esclusi i ponteggi e le opere provvisionali "
        "esterne, da compensarsi a parte.",
        "Eseguito anche in presenza di traffico o in aree ristrette, con ogni cautela per la salvaguardia "
        "delle strutture e degli impianti esistenti.",
        "Compreso l'onere delle prove di accettazione sui materiali previste dalle norme tecniche per le "
        "costruzioni, a cura e spese dell'impresa.",
        "Nel prezzo è compreso ogni onere per il coordinamento con le altre lavorazioni, per le protezioni "
        "provvisorie e per i ripristini.",
        "Perché il lavoro sia accettato, la direzione dei lavori verifica la rispondenza dei materiali ai "
        "campioni approvati prima della posa.",
        "Sono a carico dell'impresa i tracciamenti, i rilievi di prima pianta e la restituzione degli "
        "elaborati esecutivi di cantiere.",
    };
    return c;
}

// What a priced item may add to its own description: where, how much, how it is measured.
const std::vector<const char*>& precisazioni() {
    // Eight tails, lower-case because descrizioneVoce appends one after a comma to about half of
    // the items.
    static const std::vector<const char*> p = {
        "compreso il trasporto a discarica autorizzata",
        "misurato in opera",
        "per quantità superiori a 100 unità",
        "in zona urbana con traffico regolato",
        "eseguito in orario notturno o festivo",
        "per interventi di manutenzione",
        "in ambienti confinati o di difficile accesso",
        "compresa la certificazione del materiale",
    };
    return p;
}

// Longer paragraphs of the kind a regional list puts in the extended description of a family: the
// technical prescriptions, the way of working, the measurement rules. With the clauses above they make
// the 2-4 KB descriptions of the lists that describe every item in full.
const std::vector<const char*>& paragrafi() {
    // Fourteen paragraphs, reached only through frasi, where they follow the clauses as indexes 12
    // to 25 of a 26-sentence pool.
    static const std::vector<const char*> p = {
        "Prima dell'inizio dei lavori l'impresa sottopone alla direzione dei lavori le schede tecniche dei "
        "materiali, i certificati di prova rilasciati da laboratori autorizzati e le dichiarazioni di "
        "conformità del produttore; la posa ha inizio solo dopo l'accettazione scritta.",
        "Le lavorazioni sono eseguite da personale qualificato, con attrezzature idonee e in buono stato di "
        "manutenzione, nel rispetto del piano operativo di sicurezza e delle indicazioni del coordinatore "
        "per l'esecuzione, adottando ogni provvedimento per evitare danni a persone e cose.",
        "Le superfici di appoggio sono preventivamente pulite, liberate da polvere, parti incoerenti, oli e "
        "sostanze che possano compromettere l'aderenza; dove necessario si procede alla regolarizzazione "
        "con malte idonee e alla stesa di un primer compatibile con il sistema adottato.",
        "Le tolleranze dimensionali ammesse sono quelle indicate dalle norme di prodotto; gli scostamenti "
        "superiori comportano il rifacimento della parte non conforme a totale carico dell'impresa, senza "
        "diritto ad alcun compenso aggiuntivo o a proroga dei termini contrattuali.",
        "Durante l'esecuzione sono adottati tutti gli accorgimenti per la protezione delle opere finite "
        "dagli agenti atmosferici, dal gelo e dal calore eccessivo; le lavorazioni sono sospese con "
        "temperature inferiori a +5 °C o superiori a +35 °C, salvo l'impiego di prodotti specifici.",
        "Il materiale di risulta è selezionato per tipologia, caricato su automezzi autorizzati e conferito "
        "agli impianti di recupero o di smaltimento; i formulari di identificazione del rifiuto sono "
        "consegnati alla direzione dei lavori entro la contabilizzazione della lavorazione.",
        "La quantità contabilizzata è quella risultante dai disegni esecutivi e dalle misurazioni in "
        "contraddittorio; non sono compensati maggiori spessori o dimensioni eseguiti senza ordine scritto "
        "della direzione dei lavori, né i volumi derivanti da errori di tracciamento.",
        "Sono compresi nel prezzo i ponteggi di servizio fino a 2,00 m di altezza, i trabattelli, le "
        "scale, i piani di lavoro, le segnalazioni e le delimitazioni dell'area di intervento, l'energia "
        "elettrica, l'acqua e ogni altro mezzo d'opera occorrente.",
        "Sono esclusi dal prezzo gli oneri di conferimento a discarica, compensati con le voci del relativo "
        "capitolo, e le opere provvisionali di altezza superiore a 2,00 m, da valutarsi con le voci degli "
        "apprestamenti di sicurezza.",
        "Le prove di accettazione comprendono il prelievo dei campioni, la loro conservazione e "
        "l'esecuzione delle prove presso un laboratorio ufficiale; i risultati non conformi comportano la "
        "rimozione del materiale già posto in opera e la sua sostituzione.",
        "Al termine della lavorazione l'impresa consegna la documentazione as built, le certificazioni dei "
        "materiali impiegati e le dichiarazioni di corretta posa, che costituiscono condizione per il "
        "pagamento del relativo stato di avanzamento.",
        "Nelle lavorazioni in edifici occupati si opera per settori, con orari concordati con la "
        "committenza, garantendo la continuità dei servizi essenziali, la compartimentazione delle aree di "
        "lavoro e la pulizia quotidiana dei percorsi comuni.",
        "I riferimenti normativi sono le norme tecniche per le costruzioni vigenti, le relative circolari "
        "applicative, le norme UNI EN di prodotto e di esecuzione richiamate dal capitolato e le "
        "prescrizioni dei regolamenti locali di igiene ed edilizia.",
        "Il prezzo tiene conto dell'incidenza della manodopera, dei noli e dei materiali rilevati nella "
        "provincia di riferimento, delle spese generali nella misura del 15% e dell'utile d'impresa nella "
        "misura del 10%, secondo quanto disposto dalle norme sugli appalti pubblici.",
    };
    return p;
}

// Headings under which a long description groups its paragraphs.
const std::vector<const char*>& titoliParagrafi() {
    // Five titles, each ending in ": " so that the sentence after it reads as its body;
    // estesaLunga rotates through them, one per group of four sentences.
    static const std::vector<const char*> t = {
        "Prescrizioni tecniche: ", "Modalità di esecuzione: ", "Oneri compresi ed esclusi: ",
        "Criteri di misurazione: ", "Controlli e collaudi: ",
    };
    return t;
}

// The tables hold UTF-8 literals with accents and superscripts, so the conversion must be fromUtf8
// rather than Latin-1.
QString testo(const char* t) { return QString::fromUtf8(t); }

// std::round takes halves away from zero, so arrotonda(2.5, 0) is 3 and arrotonda(-2.5, 0) is -3.
double arrotonda(double v, int decimali) {
    // Only 2 and 3 decimals scale the value; any other count leaves f at 1 and rounds to a whole
    // number. Example: arrotonda(12.3456, 2) is std::round(1234.56) / 100, which is 12.35, while
    // arrotonda(12.3456, 1) is 12.
    const double f = decimali == 2 ? 100.0 : decimali == 3 ? 1000.0 : 1.0;
    return std::round(v * f) / f;
}

// Two draws in separate statements fix the text: first how many clauses, then the first one.
// Example: draws of 1 and 10 give aggiunte 3 and primo 10, so clauses 10, 11 and 0 follow the
// family text. The result always holds two to four clauses.
QString estesaFamiglia(const ModelloFamiglia& f, const Estrazione& indice) {
    QString t = testo(f.estesa) + QLatin1Char('.');
    const size_t aggiunte = 2 + indice(3);
    const size_t primo = indice(clausole().size());
    for (size_t k = 0; k < aggiunte; ++k)
        t += QLatin1Char(' ') + testo(clausole()[(primo + k) % clausole().size()]);
    return t;
}

// The first draw, with even odds, decides whether a tail is added; the second picks it only then,
// so an item without a tail consumes one draw and an item with one consumes two. Example: draws 0
// and 3 give the variant followed by ", in zona urbana con traffico regolato".
QString descrizioneVoce(const char* variante, const Estrazione& indice) {
    QString t = testo(variante);
    if (indice(2) == 0)
        t += QStringLiteral(", ") + testo(precisazioni()[indice(precisazioni().size())]);
    return t;
}

namespace {

// A sentence with its UTF-8 size kept beside it, so estesaLunga adds lengths instead of
// re-encoding the text it builds.
struct Frase {
    QString testo;
    qsizetype byte; // its size in UTF-8
};

// The clauses and the paragraphs as one pool of sentences, converted once.
const std::vector<Frase>& frasi() {
    // The lambda runs once, on the first call: clauses first, then paragraphs, as indexes 0-11 and
    // 12-25. std::strlen of a UTF-8 literal is its byte count, which exceeds the QString size for
    // accented text: "è" is one QChar but two bytes.
    static const std::vector<Frase> f = [] {
        std::vector<Frase> v;
        for (const auto* fonte : {&clausole(), &paragrafi()})
            for (const char* t : *fonte)
                v.push_back({testo(t), static_cast<qsizetype>(std::strlen(t))});
        return v;
    }();
    return f;
}

} // namespace

// Example: with an extended text of 150 bytes and a first draw of 600, obiettivo is 2800 and byte
// starts at 151, the full stop included. Sentences are then taken cyclically from a drawn start.
// The first sentence and every fourth after it open a new line under the next title in rotation,
// and the others follow a space. The loop ends once byte reaches obiettivo or all 26 sentences are
// in, so the text can pass obiettivo by one title and one sentence.
QString estesaLunga(const ModelloFamiglia& f, const Estrazione& indice) {
    const std::vector<Frase>& pool = frasi();
    // This adds a draw of 0-1200 to 2200, so the target lies between 2200 and 3400 bytes.
    const qsizetype obiettivo = 2200 + static_cast<qsizetype>(indice(1201));
    QString t;
    t.reserve(obiettivo + 512);
    t = testo(f.estesa) + QLatin1Char('.');
    // Bytes are counted rather than t.size() because the limit is on the encoded size, and
    // accented letters take two UTF-8 bytes for one QChar.
    qsizetype byte = static_cast<qsizetype>(std::strlen(f.estesa)) + 1;
    // Each call makes three draws in a fixed order: the target, the first sentence, the first
    // title.
    const size_t primo = indice(pool.size());
    size_t titolo = indice(titoliParagrafi().size());
    // Each sentence is used once at most: the pool holds more than the longest description needs.
    for (size_t k = 0; k < pool.size() && byte < obiettivo; ++k) {
        // k starts at 0, so the text after the family's own always opens with a newline and a
        // title.
        if (k % 4 == 0) {
            const char* intestazione = titoliParagrafi()[titolo++ % titoliParagrafi().size()];
            // Titles start a new line, so a long description reads as titled blocks of up to four
            // sentences.
            t += QLatin1Char('\n');
            t += testo(intestazione);
            // The 1 counts the newline, and the strlen counts the title's UTF-8 bytes.
            byte += 1 + static_cast<qsizetype>(std::strlen(intestazione));
        } else {
            // Sentences inside a group are separated by one space, counted as one byte.
            t += QLatin1Char(' ');
            ++byte;
        }
        // The modulo wraps from the last paragraph back to the first clause; a start of 20 reads
        // 20 to 25 and then 0 onwards.
        const Frase& frase = pool[(primo + k) % pool.size()];
        t += frase.testo;
        // byte moves in step with every append to t, so the loop test always sees the encoded size
        // of the text so far.
        byte += frase.byte;
    }
    return t;
}

} // namespace lvx::generatori
