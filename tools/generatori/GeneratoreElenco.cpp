#include "generatori/GeneratoreElenco.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"

#include <random>
#include <vector>

namespace lvx::generatori {

namespace {

struct ModelloFamiglia {
    const char* ridotta;
    const char* estesa;
    const char* um;
    double prezzoMin, prezzoMax;
    double manodoperaMin, manodoperaMax; // labour share %
    std::vector<const char*> varianti;   // definitions of the sub-items
};

struct ModelloTipo {
    const char* codice;      // chapter and type code within the section, e.g. "01"
    const char* descrizione;
    char gruppo;
    std::vector<ModelloFamiglia> famiglie;
};

struct ModelloSezione {
    char codice;
    const char* descrizione;
    std::vector<ModelloTipo> tipi;
};

const std::vector<ModelloSezione>& modelli() {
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

QString testo(const char* t) { return QString::fromUtf8(t); }

double arrotonda(double v, int decimali) {
    const double f = decimali == 2 ? 100.0 : decimali == 3 ? 1000.0 : 1.0;
    return std::round(v * f) / f;
}

} // namespace

Risultato<RiepilogoElenco> generaElenco(const QString& percorso, const OpzioniElenco& opzioni) {
    RiepilogoElenco r;
    auto costruisci = [&](Archivio& db) -> Risultato<void> {
        if (auto creato = creaTabelleElenco(db); !creato)
            return creato;
        // Every row is written through one helper that stops at the first refusal with its reason.
        Risultato<void> esito;
        const auto scrivi = [&](const TabellaSchema& tabella, const QVariantList& valori) {
            if (auto r = db.aggiungi(tabella, valori); !r)
                esito = r.errore();
            return esito.riuscito();
        };
        std::mt19937 caso(opzioni.seme);
        auto tra = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(caso); };
        // The texts draw from a stream of their own, so prices and shares stay those of the same seed.
        std::mt19937 casoTesti(opzioni.seme ^ 0x7e571u);
        auto indice = [&](size_t quanti) {
            return std::uniform_int_distribution<size_t>(0, quanti - 1)(casoTesti);
        };
        const auto estesa = [&](const ModelloFamiglia& f) {
            QString t = testo(f.estesa) + QLatin1Char('.');
            const size_t aggiunte = 2 + indice(3);
            const size_t primo = indice(clausole().size());
            for (size_t k = 0; k < aggiunte; ++k)
                t += QLatin1Char(' ') + testo(clausole()[(primo + k) % clausole().size()]);
            return t;
        };
        const auto descrizioneVoce = [&](const char* variante) {
            QString t = testo(variante);
            if (indice(2) == 0)
                t += QStringLiteral(", ") + testo(precisazioni()[indice(precisazioni().size())]);
            return t;
        };

        if (!scrivi(tabelle::Gruppi, {QStringLiteral("1"), QStringLiteral("SETTORE EDILE"), 1.0}) ||
            !scrivi(tabelle::Gruppi, {QStringLiteral("2"), QStringLiteral("SETTORE IMPIANTI"), 2.0}))
            return esito;
        r.gruppi = 2;
        double idSezione = 0, idCapitolo = 0, idTipo = 0;
        for (const ModelloSezione& s : modelli()) {
            const QString sez(QLatin1Char(s.codice));
            if (!scrivi(tabelle::Sezioni, {sez, testo(s.descrizione), ++idSezione}))
                return esito;
            ++r.sezioni;
            for (const ModelloTipo& t : s.tipi) {
                const QString tipo = sez + QLatin1Char('.') + testo(t.codice);
                if (!scrivi(tabelle::Capitoli, {sez, testo(t.codice), testo(t.descrizione), ++idCapitolo}) ||
                    !scrivi(tabelle::Tipi, {sez, tipo, testo(t.descrizione), tra(1.5, 4.5), tra(20, 60),
                                            QString(QLatin1Char(t.gruppo)), ++idTipo}))
                    return esito;
                ++r.capitoli;
                ++r.tipi;
            }
        }

        // Families are dealt out over every type in turn, each round adding one family per template,
        // until the requested number of priced items is written.
        std::vector<std::pair<const ModelloSezione*, const ModelloTipo*>> tipi;
        for (const ModelloSezione& s : modelli())
            for (const ModelloTipo& t : s.tipi)
                tipi.emplace_back(&s, &t);
        std::vector<int> progressivo(tipi.size(), 0);
        double idVoce = 0, idPrezzo = 0;
        for (int giro = 0; r.voci < opzioni.voci; ++giro) {
            for (size_t k = 0; k < tipi.size() && r.voci < opzioni.voci; ++k) {
                const auto [s, t] = tipi[k];
                const ModelloFamiglia& f = t->famiglie[static_cast<size_t>(giro) % t->famiglie.size()];
                const QString sez(QLatin1Char(s->codice));
                const int numero = ++progressivo[k];
                const QString famiglia = QStringLiteral("%1.%2.%3")
                                             .arg(sez, testo(t->codice))
                                             .arg(numero, numero > 999 ? 4 : 3, 10, QLatin1Char('0'));
                // Later rounds describe the same work in another grade, so descriptions stay distinct.
                const QString grado = giro < static_cast<int>(t->famiglie.size())
                                          ? QString()
                                          : QStringLiteral(" - serie %1").arg(giro / t->famiglie.size() + 1);
                if (!scrivi(tabelle::Voci, {sez, famiglia, testo(f.ridotta) + grado, estesa(f), ++idVoce}))
                    return esito;
                ++r.famiglie;
                const double base = tra(f.prezzoMin, f.prezzoMax);
                for (size_t v = 0; v < f.varianti.size() && r.voci < opzioni.voci; ++v) {
                    const QString voce = famiglia + QLatin1Char('.') + QChar(u'a' + static_cast<char16_t>(v));
                    const double prezzo = arrotonda(base * (1.0 + 0.18 * static_cast<double>(v)) * tra(0.97, 1.03), 2);
                    const double percMdO = arrotonda(tra(f.manodoperaMin, f.manodoperaMax), 2);
                    const double sic = arrotonda(tra(1.0, 4.0), 2);
                    if (!scrivi(tabelle::Prezzi,
                                {sez, voce, descrizioneVoce(f.varianti[v]), testo(f.um), prezzo, sic, percMdO,
                                 arrotonda(prezzo * percMdO / 100.0, 2), QString(QLatin1Char(t->gruppo)),
                                 ++idPrezzo}))
                        return esito;
                    ++r.voci;
                }
            }
        }
        return esito;
    };
    if (auto creato = Archivio::crea(percorso, costruisci); !creato)
        return creato.errore();
    return r;
}

} // namespace lvx::generatori
