/*
 * Draws the text of measurement lines for generated jobs and holds the fixed coding tables a job
 * defines. misuraPer wraps the caller's Sorteggio in a short-lived Misuratore. The unit chooses
 * the shape of the expression, about 4% of area and volume lines become negative deductions, and
 * about 8% of the rest gain an angle-bracket note. Every length goes through lato and centesimi,
 * so measures read as Italian decimals in hundredths. Each draw advances the caller's generator,
 * so the order of calls fixes what a seed produces.
 */
#include "generatori/TestiLavoro.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace lvx::generatori {

namespace {

// Pools for a line's description: descrizione pairs a luoghi entry with a locali entry, or takes
// one elementi entry whole; every draw sizes its pool with std::size.
const char* const luoghi[] = {"Piano terra",        "Primo piano",     "Secondo piano",
                              "Piano seminterrato", "Sottotetto",      "Copertura",
                              "Vano scala",         "Cortile interno", "Area esterna"};
const char* const locali[] = {"locale cucina", "soggiorno",       "camera 1",      "camera 2",
                              "bagno",         "corridoio",       "ripostiglio",   "atrio d'ingresso",
                              "aula 3",        "ufficio tecnico", "sala riunioni", "spogliatoio",
                              "locale caldaia"};
const char* const elementi[] = {"Muro perimetrale lato nord",  "Muro perimetrale lato sud",
                                "Muro perimetrale lato est",   "Muro perimetrale lato ovest",
                                "Tramezzo tra bagno e cucina", "Pilastro P3",
                                "Trave di bordo T12",          "Solaio campata A-B",
                                "Marciapiede lato strada",     "Fondazione a trave rovescia asse 3",
                                "Cordolo di copertura",        "Rampa di accesso disabili",
                                "Parapetto del terrazzo",      "Muro di recinzione lato ovest",
                                "Scala esterna di sicurezza",  "Cavedio impianti"};
// Descriptions used only by deduction lines, which replace the description drawn before them.
const char* const deduzioni[] = {"A dedurre: vano porta", "A dedurre: finestra F3",
                                 "A dedurre: portafinestra", "A dedurre: vano scala", "A dedurre: cavedio"};
// Notes that misura glues to the front of an expression 70% of the time, otherwise to its end.
const char* const commenti[] = {"<lato est>",        "<vano 2>",     "<come da tav. 5>",
                                "<rilievo in sito>", "<parte alta>", "<tratto B-C>"};


// A measure in hundredths as users type it: "3,50", "12,40".
QString centesimi(int c) {
    // Example: 350 gives "3,50", 1205 gives "12,05", 3 gives "0,03"; the remainder is padded to
    // two digits with zeros.
    return QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// Measurement lines.

// Every draw is taken into a variable of its own before the text is put together: the order in which
// the arguments of one call are evaluated is the compiler's, and the same seed must give the same job
// with every compiler.
class Misuratore {
public:
    // Keeps only a reference: the generator belongs to the caller and must outlive the Misuratore,
    // and every draw here moves the caller's sequence on.
    explicit Misuratore(Sorteggio& caso) : caso_(caso) {}

    // Draws come in a fixed order: the description, then for areas and volumes the deduction
    // chance. A deduction replaces the description and returns at once, so it never gets a note.
    // Other lines go on to the shape of their unit and then the note chance.
    Misura misura(const QString& um) {
        Misura m;
        m.descrizione = descrizione();
        const QString u = um.trimmed();
        const bool superficie = u == QStringLiteral("m²");
        const bool volume = u == QStringLiteral("m³");
        // The && keeps the probability draw to area and volume units, so a line in "m" or "cad"
        // consumes one draw fewer here.
        if ((superficie || volume) && caso_.probabile(0.04)) {
            // A deduction: a line of its own, negative ("-3" cannot be typed: the operator wants an operand).
            m.descrizione = QString::fromUtf8(deduzioni[caso_.indice(std::size(deduzioni))]);
            // Example: volte 2, a width of "0,90" and a height of "2,10" in "m²" give
            // "0-2*0,90*2,10"; in "m³" a depth of 0,20-0,45 is appended, as in
            // "0-2*0,90*2,10*0,30". With volte 1 no count is prepended.
            const int volte = caso_.intero(1, 3);
            const QString larghezza = lato(60, 240);
            const QString altezza = lato(100, 240);
            QStringList fattori = {larghezza, altezza};
            if (volte > 1)
                fattori.prepend(QString::number(volte));
            if (volume)
                fattori.append(lato(20, 45));
            m.espressione = QStringLiteral("0-") + fattori.join(QLatin1Char('*'));
            return m;
        }
        // Units match exactly after trimming: "m²" and "m³" need the superscript characters, and
        // anything unmatched, "cad", "mq" or "t" alike, gets a count from formaNumero.
        if (volume)
            m.espressione = formaVolume();
        else if (superficie)
            m.espressione = formaSuperficie();
        else if (u == QStringLiteral("m"))
            m.espressione = formaLunghezza();
        else if (u == QStringLiteral("kg"))
            m.espressione = formaPeso();
        else
            m.espressione = formaNumero();
        // The note draw happens on every line that is not a deduction; the side is drawn only when
        // a note is added.
        if (caso_.probabile(0.08)) {
            const QString commento = QString::fromUtf8(commenti[caso_.indice(std::size(commenti))]);
            m.espressione = caso_.probabile(0.7) ? commento + m.espressione : m.espressione + commento;
        }
        return m;
    }

private:
    QString lato(int min, int max) {
        // Measures are taken to the 5 cm most of the time.
        const int c = caso_.intero(min, max);
        // Example: c 237 gives "2,35" 70% of the time and "2,37" otherwise. Rounding down never
        // passes max, and the max with min keeps the result inside the range even when min is not
        // a multiple of 5.
        return centesimi(caso_.probabile(0.7) ? std::max(min, c - c % 5) : c);
    }
    // Terms drawn in order, joined by an operator pattern such as "%1*%2*(%3+%4)".
    static QString componi(const QString& modello, const QStringList& termini) {
        // Each QString::arg fills the lowest-numbered marker left, so the terms go into %1, %2 and
        // onwards in list order.
        QString t = modello;
        for (const QString& termine : termini)
            t = t.arg(termine);
        return t;
    }
    QString descrizione() {
        // 55% of descriptions name a floor and a room, such as "Primo piano, bagno"; the rest name
        // a building element.
        if (caso_.probabile(0.55)) {
            const QString luogo = QString::fromUtf8(luoghi[caso_.indice(std::size(luoghi))]);
            return luogo + QStringLiteral(", ") + QString::fromUtf8(locali[caso_.indice(std::size(locali))]);
        }
        return QString::fromUtf8(elementi[caso_.indice(std::size(elementi))]);
    }
    QString formaVolume() {
        QStringList t;
        // Three shapes with even odds. Case 0 is length by width by depth, e.g. "12,40*0,60*0,85";
        // the default is a count of 2-8 times three dimensions.
        switch (caso_.indice(3)) {
        case 0:
            t << lato(200, 1800);
            t << lato(30, 120);
            t << lato(30, 150);
            return componi(QStringLiteral("%1*%2*%3"), t);
        case 1: // "2*3,50*(1,20+0,30)"
            t << QString::number(caso_.intero(2, 6));
            t << lato(150, 900);
            t << lato(40, 150);
            t << lato(10, 40);
            return componi(QStringLiteral("%1*%2*(%3+%4)"), t);
        default:
            t << QString::number(caso_.intero(2, 8));
            t << lato(100, 800);
            t << lato(25, 60);
            t << lato(25, 80);
            return componi(QStringLiteral("%1*%2*%3*%4"), t);
        }
    }
    QString formaSuperficie() {
        QStringList t;
        // Four shapes with even odds. Case 1 is the perimeter of a room times its height, e.g.
        // "2*(4,50+3,80)*2,70"; the default is a count of 2-6 times two sides.
        switch (caso_.indice(4)) {
        case 0: // "12,40*0,30"
            t << lato(150, 2500);
            t << lato(20, 600);
            return componi(QStringLiteral("%1*%2"), t);
        case 1: // the walls of a room
            t << lato(250, 800);
            t << lato(250, 700);
            t << lato(260, 330);
            return componi(QStringLiteral("2*(%1+%2)*%3"), t);
        case 2: // "4*2,10-1,20*0,90": an opening deducted on the same line
            t << lato(300, 900);
            t << lato(260, 330);
            t << lato(80, 160);
            t << lato(90, 220);
            return componi(QStringLiteral("%1*%2-%3*%4"), t);
        default:
            t << QString::number(caso_.intero(2, 6));
            t << lato(150, 900);
            t << lato(150, 700);
            return componi(QStringLiteral("%1*%2*%3"), t);
        }
    }
    QString formaLunghezza() {
        QStringList t;
        switch (caso_.indice(3)) {
        case 0:
            // A single length of 1 to 40 metres, with no operator at all.
            return lato(100, 4000);
        case 1:
            t << lato(100, 900);
            t << lato(100, 900);
            t << lato(100, 900);
            return componi(QStringLiteral("%1+%2+%3"), t);
        default:
            t << lato(250, 800);
            t << lato(250, 700);
            // A perimeter: twice the sum of two sides.
            return componi(QStringLiteral("2*(%1+%2)"), t);
        }
    }
    // Bars: how many, how long, the weight of a metre.
    QString formaPeso() {
        QStringList t;
        t << QString::number(caso_.intero(2, 16));
        t << lato(150, 1200);
        // The weight per metre is "0," followed by a whole number from 222 to 999, so it always
        // has three decimals, from 0,222 to 0,999; e.g. "6*4,50*0,888".
        t << QStringLiteral("0,%1").arg(caso_.intero(222, 999));
        return componi(QStringLiteral("%1*%2*%3"), t);
    }
    QString formaNumero() {
        QStringList t;
        switch (caso_.indice(3)) {
        case 0:
            // Counts stay whole numbers without a decimal comma: 1-12 alone, a sum of two numbers
            // from 1 to 8, or a product such as "4*3".
            return QString::number(caso_.intero(1, 12));
        case 1:
            t << QString::number(caso_.intero(1, 8));
            t << QString::number(caso_.intero(1, 8));
            return componi(QStringLiteral("%1+%2"), t);
        default:
            t << QString::number(caso_.intero(2, 6));
            t << QString::number(caso_.intero(2, 4));
            return componi(QStringLiteral("%1*%2"), t);
        }
    }

    Sorteggio& caso_;
};

} // namespace

// A function-local static, built on the first call and shared afterwards. The order of each list
// matters because a job keeps only its leading codes. Keys are unique within a coding but repeat
// across codings, 'A' appearing in all ten.
const std::vector<ModelloCodifica>& modelliCodifiche() {
    static const std::vector<ModelloCodifica> m = {
        {"Categorie di lavoro",
         {{'A', "Opere edili"},
          {'B', "Opere stradali"},
          {'C', "Impianti idrico-sanitari"},
          {'D', "Impianti elettrici"},
          {'E', "Impianti termici"},
          {'F', "Opere strutturali"},
          {'G', "Finiture"},
          {'H', "Opere a verde"},
          {'I', "Demolizioni"},
          {'L', "Serramenti"},
          {'M', "Impermeabilizzazioni"},
          {'N', "Segnaletica"}}},
        {"Finanziamento",
         {{'1', "Fondi comunali"},
          {'2', "Contributo regionale"},
          {'3', "Mutuo Cassa depositi e prestiti"},
          {'4', "Fondi europei di sviluppo regionale"},
          {'5', "Contributo statale"},
          {'6', "Fondi propri dell'ente"},
          {'7', "Oneri di urbanizzazione"},
          {'8', "Sponsorizzazioni"},
          {'9', "Avanzo di amministrazione"},
          {'A', "Alienazioni patrimoniali"},
          {'B', "Contributo provinciale"},
          {'C', "Fondo rotativo per la progettualità"}}},
        {"Lotti",
         {{'1', "Lotto 1 - primo stralcio"},
          {'2', "Lotto 2 - secondo stralcio"},
          {'3', "Lotto 3 - terzo stralcio"},
          {'4', "Lotto 4 - completamento"},
          {'5', "Lotto 5 - opere esterne"},
          {'6', "Lotto 6 - arredi fissi"},
          {'7', "Lotto 7 - impianti speciali"},
          {'8', "Lotto 8 - verde"},
          {'9', "Lotto 9 - parcheggi"},
          {'A', "Lotto A - urbanizzazioni"},
          {'B', "Lotto B - reti"},
          {'C', "Lotto C - varianti"}}},
        {"Piani",
         {{'P', "Piano interrato"},
          {'S', "Piano seminterrato"},
          {'T', "Piano terra"},
          {'M', "Mezzanino"},
          {'1', "Primo piano"},
          {'2', "Secondo piano"},
          {'3', "Terzo piano"},
          {'A', "Sottotetto"},
          {'C', "Copertura"},
          {'V', "Vano scala"},
          {'L', "Locali tecnici"},
          {'E', "Esterno"}}},
        {"Impianti",
         {{'E', "Impianto elettrico"},
          {'I', "Impianto idrico"},
          {'T', "Impianto termico"},
          {'G', "Impianto gas"},
          {'F', "Impianto fognario"},
          {'A', "Impianto antincendio"},
          {'C', "Climatizzazione"},
          {'S', "Impianto di sollevamento"},
          {'D', "Trasmissione dati"},
          {'V', "Videosorveglianza"},
          {'P', "Impianto fotovoltaico"},
          {'R', "Illuminazione esterna"}}},
        {"Fasi di lavoro",
         {{'1', "Allestimento del cantiere"},
          {'2', "Demolizioni e rimozioni"},
          {'3', "Scavi e fondazioni"},
          {'4', "Strutture in elevazione"},
          {'5', "Tamponamenti e tramezzi"},
          {'6', "Impianti sottotraccia"},
          {'7', "Intonaci e massetti"},
          {'8', "Pavimenti e rivestimenti"},
          {'9', "Serramenti"},
          {'A', "Tinteggiature"},
          {'B', "Sistemazioni esterne"},
          {'C', "Smobilizzo del cantiere"}}},
        {"Ambienti",
         {{'A', "Aule"},
          {'B', "Bagni"},
          {'C', "Corridoi"},
          {'D', "Depositi"},
          {'U', "Uffici"},
          {'M', "Mensa"},
          {'P', "Palestra"},
          {'S', "Scale"},
          {'T', "Locali tecnici"},
          {'I', "Ingresso"},
          {'L', "Laboratori"},
          {'R', "Ripostigli"}}},
        {"Categorie SOA",
         {{'A', "OG1 - Edifici civili e industriali"},
          {'B', "OG3 - Strade e relative opere"},
          {'C', "OG6 - Acquedotti e fognature"},
          {'D', "OG11 - Impianti tecnologici"},
          {'E', "OS3 - Impianti idrico-sanitari"},
          {'F', "OS6 - Finiture in legno e plastica"},
          {'G', "OS7 - Finiture murarie"},
          {'H', "OS8 - Impermeabilizzazioni"},
          {'I', "OS18-A - Strutture in acciaio"},
          {'L', "OS21 - Opere strutturali speciali"},
          {'M', "OS24 - Verde e arredo urbano"},
          {'N', "OS30 - Impianti elettrici interni"}}},
        {"Stati di avanzamento",
         {{'1', "Primo stato di avanzamento"},
          {'2', "Secondo stato di avanzamento"},
          {'3', "Terzo stato di avanzamento"},
          {'4', "Quarto stato di avanzamento"},
          {'5', "Quinto stato di avanzamento"},
          {'6', "Sesto stato di avanzamento"},
          {'7', "Settimo stato di avanzamento"},
          {'8', "Ottavo stato di avanzamento"},
          {'9', "Nono stato di avanzamento"},
          {'A', "Decimo stato di avanzamento"},
          {'B', "Undicesimo stato di avanzamento"},
          {'F', "Stato finale"}}},
        {"Priorità di intervento",
         {{'U', "Urgente"},
          {'A', "Alta"},
          {'M', "Media"},
          {'B', "Bassa"},
          {'R', "Rinviabile"},
          {'O', "Opzionale"},
          {'V', "Variante in corso d'opera"},
          {'P', "Perizia suppletiva"},
          {'E', "In economia"},
          {'S', "Somme a disposizione"},
          {'C', "Completamento funzionale"},
          {'X', "Escluso dall'appalto"}}},
    };
    return m;
}

// A fresh Misuratore per call holds nothing but the reference, so one line's text depends only on
// the generator's state and the unit.
Misura misuraPer(Sorteggio& caso, const QString& um) { return Misuratore(caso).misura(um); }

} // namespace lvx::generatori
