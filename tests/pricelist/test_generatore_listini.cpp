/*
 * Generates price lists in the SIX, XPWE and CSV shapes with generaListino, then reads each file
 * back with small readers of its own. This checks the summary the generator returns against what
 * the bytes really hold. leggi decodes the bytes in the chosen encoding and picks the reader for
 * the shape. Each reader hands every item to nuovaVoce, which keeps its code and description size
 * and sorts its price by quirk, and then runs contaCodici for the counts that come from codes. The
 * option helpers return changed copies of one fixed-seed set, so they nest. Further tests cover
 * repeatability by seed, the Windows-1252 bytes, identical items across shapes and rejected
 * options.
 */
#include "base/Windows1252.h"
#include "generatori/GeneratoreListini.h"
#include "support/Archivi.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::generatori;

namespace {

// What a generated file holds, counted by reading it back the way a reader of its shape would, without
// the generator's help: the counts of its summary must come out of the file itself.
struct Letto {
    RiepilogoListino conti;      // only the counts the file can show are filled in
    QStringList codici;          // items' codes in file order
    QList<qsizetype> byteEstese; // UTF-8 size of each item's extended description
    // Empty when the XML reader met no error, otherwise the line and message of the error; the CSV
    // reader leaves it empty.
    QString erroreXml;
};

// One price of level 1 as the file writes it, counted under the quirk it shows.
void classificaPrezzo(const QString& p, QChar decimale, RiepilogoListino& c) {
    // Excel-like prices are digits followed by two or more groups of a dot and exactly three
    // digits, as in "15.403.443"; a single group, as in "12.345", does not match.
    static const QRegularExpression excel(QStringLiteral("^\\d+(\\.\\d{3}){2,}$"));
    // Plain prices are digits with at most one separator, dot or comma, followed by one or two
    // decimals.
    static const QRegularExpression normale(QStringLiteral("^\\d+([.,]\\d{1,2})?$"));
    // Noise is a single separator followed by ten or more digits, as in "9.2700000000001".
    static const QRegularExpression rumore(QStringLiteral("^\\d+[.,]\\d{10,}$"));
    // The first matching quirk wins, and a price matching none must be plain or the test fails. No
    // price can match two patterns: the Excel one needs two dot groups of exactly three digits,
    // while the noise one has a single separator.
    if (p == QLatin1String("?"))
        ++c.prezziIlleggibili;
    else if (p.startsWith(QStringLiteral("€ ")))
        ++c.prezziValuta;
    else if (excel.match(p).hasMatch())
        ++c.prezziExcel;
    else if (rumore.match(p).hasMatch())
        ++c.prezziRumore;
    else
        EXPECT_TRUE(normale.match(p).hasMatch()) << p.toStdString();
    // This is counted apart from the quirk above, so "€ 9,27" in a file that uses dots counts both
    // as a currency price and as one with the other separator. Excel-like prices are skipped here,
    // otherwise every one of them would also count in a comma file.
    if (p.contains(decimale == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.')) &&
        !excel.match(p).hasMatch())
        ++c.prezziVirgola; // the other decimal separator than the file's
}

// Fills in the counts that come from codes alone. A code repeated exactly fails the test. A code
// equal to an earlier one ignoring case counts as a duplicate, so "A.01.001.a" followed by
// "a.01.001.A" counts one. Codes longer than 20 characters are counted, and voci becomes the
// number of codes read.
void contaCodici(Letto& l) {
    QSet<QString> visti, vistiSenzaCaso;
    for (const QString& c : l.codici) {
        EXPECT_FALSE(visti.contains(c)) << "codice ripetuto identico: " << c.toStdString();
        visti.insert(c);
        if (vistiSenzaCaso.contains(c.toLower()))
            ++l.conti.codiciDuplicati;
        vistiSenzaCaso.insert(c.toLower());
        if (c.size() > 20)
            ++l.conti.codiciOltre20;
    }
    l.conti.voci = static_cast<int>(l.codici.size());
}

// Records one item: its code in file order, the size of its extended description in UTF-8 bytes
// (so "à" counts two), and its level-1 price classified against the file's decimal separator.
void nuovaVoce(Letto& l, const QString& codice, const QString& estesa, const QString& prezzo,
               QChar decimale) {
    l.codici.append(codice);
    l.byteEstese.append(estesa.toUtf8().size());
    classificaPrezzo(prezzo, decimale, l.conti);
}

// Reads SIX. A prodotto with at least one prdQuotazione child is an item, and one without is a
// heading. Only the quotation whose listaQuotazioneId is "1" gives the price, read with a comma as
// the decimal separator. Any other element inside a prodotto counts as unknown.
Letto leggiSix(const QString& testo) {
    Letto l;
    QXmlStreamReader x(testo);
    const QSet<QString> figliNoti = {QStringLiteral("prdDescrizione"), QStringLiteral("incidenzaManodopera"),
                                     QStringLiteral("prdQuotazione")};
    QString codice, estesa, prezzo;
    bool inProdotto = false, quotato = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == QLatin1String("prodotto")) {
                inProdotto = true;
                // Reset for each prodotto, so a heading that follows an item is not taken for an
                // item.
                quotato = false;
                codice = a.value(QStringLiteral("prdId")).toString();
            } else if (inProdotto && x.name() == QLatin1String("prdDescrizione")) {
                estesa = a.value(QStringLiteral("estesa")).toString();
            } else if (inProdotto && x.name() == QLatin1String("prdQuotazione")) {
                quotato = true;
                if (a.value(QStringLiteral("listaQuotazioneId")) == QLatin1String("1"))
                    prezzo = a.value(QStringLiteral("valore")).toString();
            } else if (inProdotto && !figliNoti.contains(x.name().toString())) {
                ++l.conti.sconosciuti;
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("prodotto")) {
            // Item or heading can only be decided at the end tag, once every child has been seen.
            inProdotto = false;
            if (quotato)
                nuovaVoce(l, codice, estesa, prezzo, QLatin1Char(','));
            else
                ++l.conti.intestazioni;
        }
    }
    if (x.hasError())
        l.erroreXml = QStringLiteral("riga %1: %2").arg(x.lineNumber()).arg(x.errorString());
    contaCodici(l);
    return l;
}

// Reads XPWE. Super-chapters, chapters and subchapters all count as headings, and subchapter IDs
// are the families that items name through IDSbCap. An item's fields are the texts of its child
// elements, taken at their end tags, and the item is recorded at the end of its EPItem with a dot
// as the decimal separator. PweDGWBS counts as unknown, VCItem as a measured item and RGItem as a
// measure row.
Letto leggiXpwe(const QString& testo) {
    Letto l;
    QXmlStreamReader x(testo);
    QSet<QString> famiglie, idVoci, vociRichiamate;
    QString testoElemento, codice, estesa, prezzo, famiglia;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // Together with the clearing at every end tag, this leaves in testoElemento only the
            // text of the innermost element just closed.
            testoElemento.clear();
            const QStringView nome = x.name();
            if (nome == QLatin1String("DGSuperCapitoliItem") || nome == QLatin1String("DGCapitoliItem"))
                ++l.conti.intestazioni;
            else if (nome == QLatin1String("DGSubCapitoliItem")) {
                ++l.conti.intestazioni;
                famiglie.insert(x.attributes().value(QStringLiteral("ID")).toString());
            } else if (nome == QLatin1String("EPItem"))
                idVoci.insert(x.attributes().value(QStringLiteral("ID")).toString());
            else if (nome == QLatin1String("PweDGWBS"))
                ++l.conti.sconosciuti;
            else if (nome == QLatin1String("VCItem"))
                ++l.conti.vociComputo;
            else if (nome == QLatin1String("RGItem"))
                ++l.conti.righeMisura;
        } else if (x.isCharacters()) {
            // Appended rather than assigned, because the reader may deliver one element's text in
            // several pieces.
            testoElemento += x.text();
        } else if (x.isEndElement()) {
            const QStringView nome = x.name();
            if (nome == QLatin1String("Tariffa"))
                codice = testoElemento;
            else if (nome == QLatin1String("DesEstesa"))
                estesa = testoElemento;
            else if (nome == QLatin1String("Prezzo1"))
                prezzo = testoElemento;
            else if (nome == QLatin1String("IDSbCap"))
                famiglia = testoElemento;
            else if (nome == QLatin1String("IDEP"))
                vociRichiamate.insert(testoElemento);
            else if (nome == QLatin1String("EPItem")) {
                // Families are gathered at start tags in file order, so an item met before its
                // subchapter fails here.
                EXPECT_TRUE(famiglie.contains(famiglia))
                    << "voce " << codice.toStdString() << " fuori dai capitoli";
                nuovaVoce(l, codice, estesa, prezzo, QLatin1Char('.'));
            }
            testoElemento.clear();
        }
    }
    if (x.hasError())
        l.erroreXml = QStringLiteral("riga %1: %2").arg(x.lineNumber()).arg(x.errorString());
    // Checked only once the whole file has been read, so measured items may reference list items
    // that come before or after them.
    for (const QString& v : vociRichiamate)
        EXPECT_TRUE(idVoci.contains(v))
            << "il computo richiama la voce " << v.toStdString() << " che non c'è";
    contaCodici(l);
    return l;
}

// Records of a CSV text as RFC 4180 has them: a quoted field may hold separators, doubled quotes and line
// breaks, and nothing but a separator or the end of the record follows its closing quote; records end
// with CR LF. Anything else is a failure: readers in the wild guess at such text, this one does not.
QList<QStringList> recordCsv(const QString& testo, QChar sep) {
    QList<QStringList> record;
    QStringList corrente;
    QString campo;
    // traVirgolette means the reader is inside a quoted field; chiuso means that field's closing
    // quote was met, so only a separator or CR LF may follow.
    bool traVirgolette = false, chiuso = false;
    for (qsizetype k = 0; k < testo.size(); ++k) {
        const QChar c = testo[k];
        if (traVirgolette) {
            if (c == QLatin1Char('"') && k + 1 < testo.size() && testo[k + 1] == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one, so the quoted field "x""y" yields
                // x"y; the pre-increment skips the second quote.
                campo += testo[++k];
            } else if (c == QLatin1Char('"')) {
                traVirgolette = false;
                chiuso = true;
            } else {
                campo += c;
            }
            continue;
        }
        // Only a CR immediately followed by LF ends a record; a lone CR or LF outside quotes fails
        // below.
        const bool fineRecord =
            c == QLatin1Char('\r') && k + 1 < testo.size() && testo[k + 1] == QLatin1Char('\n');
        if (c == sep || fineRecord) {
            corrente.append(campo);
            campo.clear();
            chiuso = false;
            if (fineRecord) {
                record.append(corrente);
                corrente.clear();
                // Skips the LF of the CR LF pair.
                ++k;
            }
        } else if (chiuso) {
            ADD_FAILURE() << "testo dopo le virgolette di chiusura, record " << record.size();
            return record;
        } else if (c == QLatin1Char('"') && campo.isEmpty()) {
            // A quote opens a quoted field only as its first character. Because the chiuso check
            // comes first, an empty quoted field "" cannot reopen.
            traVirgolette = true;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            ADD_FAILURE() << "virgolette o a capo in un campo senza virgolette, record " << record.size();
            return record;
        } else {
            campo += c;
        }
    }
    // At the end the text must not be inside quotes, and the last record must have been closed by
    // CR LF, leaving nothing pending.
    EXPECT_FALSE(traVirgolette);
    EXPECT_TRUE(campo.isEmpty() && corrente.isEmpty()) << "ultimo record senza fine riga";
    return record;
}

// Reads CSV. The first record is the header, and each header name outside the nine known columns
// counts as unknown. Columns are found by name, so their order in the file does not matter. A
// record with an empty price is a heading and any other is an item; every record needs a code and
// a short description.
Letto leggiCsv(const QString& testo, QChar sep) {
    Letto l;
    const QList<QStringList> record = recordCsv(testo, sep);
    if (record.isEmpty()) {
        ADD_FAILURE() << "CSV vuoto";
        return l;
    }
    const QStringList note = {QStringLiteral("CODICE_TOTALE"),
                              QStringLiteral("DESCRIZIONE_CAPITOLO"),
                              QStringLiteral("DESCRIZIONE_VOCE"),
                              QStringLiteral("DESCRIZIONE_ESTESA"),
                              QStringLiteral("UM"),
                              QStringLiteral("PREZZO_LORDO"),
                              QStringLiteral("% MANODOPERA"),
                              QStringLiteral("SICUREZZA"),
                              QStringLiteral("NOTE")};
    const QStringList& intestazione = record.first();
    for (const QString& colonna : intestazione)
        l.conti.sconosciuti += note.contains(colonna) ? 0 : 1;
    const auto colonna = [&](const char* nome) { return intestazione.indexOf(QString::fromUtf8(nome)); };
    const qsizetype codice = colonna("CODICE_TOTALE"), estesa = colonna("DESCRIZIONE_ESTESA"),
                    prezzo = colonna("PREZZO_LORDO"), voce = colonna("DESCRIZIONE_VOCE");
    EXPECT_TRUE(codice >= 0 && estesa >= 0 && prezzo >= 0 && voce >= 0)
        << intestazione.join(sep).toStdString();
    // The decimal separator follows the field separator: with ';' prices use a comma, with ','
    // they use a dot.
    const QChar decimale = sep == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char('.');
    for (qsizetype r = 1; r < record.size(); ++r) {
        const QStringList& f = record[r];
        // A record whose field count differs from the header's fails and is skipped, so it counts
        // neither as item nor heading.
        if (f.size() != intestazione.size()) {
            ADD_FAILURE() << "record " << r << " con " << f.size() << " campi";
            continue;
        }
        EXPECT_FALSE(f[codice].isEmpty() || f[voce].isEmpty()) << "record " << r;
        if (f[prezzo].isEmpty())
            ++l.conti.intestazioni;
        else
            nuovaVoce(l, f[codice], f[estesa], f[prezzo], decimale);
    }
    contaCodici(l);
    return l;
}

// Decodes with the encoding the file was generated in and reads it with the reader for its shape;
// a formato outside the three cases gives an empty result.
Letto leggi(const QByteArray& byte, const OpzioniListino& o) {
    const QString testo =
        o.codifica == CodificaListino::Utf8 ? QString::fromUtf8(byte) : windows1252::decodifica(byte);
    switch (o.formato) {
    case FormatoListino::Six:
        return leggiSix(testo);
    case FormatoListino::Xpwe:
        return leggiXpwe(testo);
    case FormatoListino::Csv:
        return leggiCsv(testo, o.separatore);
    }
    return {};
}

// The seed is fixed at 77, so every run generates and checks the same files.
OpzioniListino opzioni(FormatoListino formato, int voci, bool stranezze, bool lunghe = false) {
    OpzioniListino o;
    o.formato = formato;
    o.voci = voci;
    o.seme = 77;
    o.stranezze = stranezze;
    o.descrizioniLunghe = lunghe;
    return o;
}

// Each helper from here on changes one option on a copy and returns it, so they nest, as in
// regionale(conVirgola(in1252(...))).
OpzioniListino in1252(OpzioniListino o) {
    o.codifica = CodificaListino::Windows1252;
    return o;
}

OpzioniListino regionale(OpzioniListino o, const char* prefisso) {
    o.stile = StileCodici::Regionale;
    o.prefisso = QString::fromUtf8(prefisso);
    return o;
}

OpzioniListino conVirgola(OpzioniListino o) {
    o.separatore = QLatin1Char(',');
    return o;
}

OpzioniListino computoPrima(OpzioniListino o) {
    o.computoPrima = true;
    return o;
}

using Formato = FormatoListino;

} // namespace

// Each case gets its own temporary folder. The file's size must equal the summary's byte count,
// and every count read back must equal the summary's.
TEST(GeneratoreListini, IlRiepilogoContaCioCheIlFileContiene) {
    const struct {
        const char* nome;
        OpzioniListino opzioni;
    } casi[] = {
        {"six", opzioni(Formato::Six, 50, false)},
        {"six stranezze", opzioni(Formato::Six, 700, true)},
        {"six lunghe regionale", regionale(opzioni(Formato::Six, 120, true, true), "TOS25_")},
        {"xpwe", opzioni(Formato::Xpwe, 333, false)},
        {"xpwe stranezze lunghe", opzioni(Formato::Xpwe, 120, true, true)},
        {"xpwe 1252 computo prima", computoPrima(in1252(opzioni(Formato::Xpwe, 500, true)))},
        {"csv ;", opzioni(Formato::Csv, 50, true)},
        {"csv , 1252 regionale", regionale(conVirgola(in1252(opzioni(Formato::Csv, 400, true))), "PUG2026/")},
        {"csv lunghe", opzioni(Formato::Csv, 120, false, true)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        test::CartellaTemporanea cartella;
        const QString percorso = cartella.percorso(QStringLiteral("listino"));
        const auto generato = generaListino(percorso, c.opzioni);
        ASSERT_TRUE(generato) << test::errore(generato);
        const RiepilogoListino& r = *generato;
        const QByteArray byte = test::contenuto(percorso);
        EXPECT_EQ(r.byte, byte.size());
        const Letto l = leggi(byte, c.opzioni);
        EXPECT_TRUE(l.erroreXml.isEmpty()) << l.erroreXml.toStdString();

        EXPECT_EQ(r.voci, c.opzioni.voci);
        EXPECT_EQ(l.conti.voci, r.voci);
        // Headings are exactly the chapters, types and families added together.
        EXPECT_EQ(r.intestazioni, r.capitoli + r.tipi + r.famiglie);
        EXPECT_EQ(l.conti.intestazioni, r.intestazioni);
        EXPECT_EQ(l.conti.codiciDuplicati, r.codiciDuplicati);
        EXPECT_EQ(l.conti.prezziRumore, r.prezziRumore);
        EXPECT_EQ(l.conti.prezziValuta, r.prezziValuta);
        EXPECT_EQ(l.conti.prezziVirgola, r.prezziVirgola);
        EXPECT_EQ(l.conti.prezziExcel, r.prezziExcel);
        EXPECT_EQ(l.conti.prezziIlleggibili, r.prezziIlleggibili);
        EXPECT_EQ(l.conti.sconosciuti, r.sconosciuti);
        EXPECT_EQ(l.conti.codiciOltre20, r.codiciOltre20);
        EXPECT_EQ(l.conti.vociComputo, r.vociComputo);
        EXPECT_EQ(l.conti.righeMisura, r.righeMisura);

        // Each quirk the shape can carry is there when asked for, and none when not.
        const bool xpwe = c.opzioni.formato == Formato::Xpwe, csv = c.opzioni.formato == Formato::Csv;
        const bool s = c.opzioni.stranezze;
        EXPECT_EQ(r.codiciDuplicati > 0, s);
        EXPECT_EQ(r.prezziRumore > 0, s);
        EXPECT_EQ(r.prezziExcel > 0, s);
        EXPECT_EQ(r.prezziIlleggibili > 0, s);
        EXPECT_EQ(r.codiciAllungati > 0, s);
        EXPECT_EQ(r.sconosciuti > 0, s);
        // Every quirk appears if and only if stranezze is set. The exceptions are currency prices,
        // which occur only in CSV, and prices with the other separator, which occur only in XPWE.
        EXPECT_EQ(r.prezziValuta > 0, s && csv);
        EXPECT_EQ(r.prezziVirgola > 0, s && xpwe);
        if (c.opzioni.prefisso.isEmpty()) {
            EXPECT_EQ(r.codiciOltre20, r.codiciAllungati); // "A.01.001.a" codes are short
        } else {
            // Regional codes are as long as the regions' own: "TOS25_01.A03.001.001" has 20 characters.
            for (const QString& codice : l.codici)
                EXPECT_TRUE(codice.startsWith(c.opzioni.prefisso, Qt::CaseInsensitive) && codice.size() >= 20)
                    << codice.toStdString();
        }
        // Measured items appear only in XPWE, and there the measure rows outnumber the measured
        // items.
        EXPECT_EQ(r.vociComputo > 0, xpwe);
        if (xpwe) {
            EXPECT_GT(r.righeMisura, r.vociComputo);
        }

        // Extended descriptions: 2-4 KB each when long, a few hundred characters otherwise.
        for (qsizetype n : l.byteEstese) {
            // Sizes are UTF-8 bytes, as nuovaVoce stores them.
            if (c.opzioni.descrizioniLunghe)
                EXPECT_TRUE(n >= 2048 && n <= 4096) << n;
            else
                EXPECT_TRUE(n >= 200 && n < 1500) << n;
        }
    }
}

// The same options and seed must give byte-identical files, while the next seed must give
// different bytes. Each case mixes quirks with options that belong to its shape.
TEST(GeneratoreListini, StessoSemeStessiByte) {
    const OpzioniListino casi[] = {
        regionale(opzioni(Formato::Six, 300, true, true), "TOS25_"),
        computoPrima(in1252(opzioni(Formato::Xpwe, 300, true))),
        conVirgola(in1252(opzioni(Formato::Csv, 300, true, true))),
    };
    for (const OpzioniListino& o : casi) {
        SCOPED_TRACE(static_cast<int>(o.formato));
        test::CartellaTemporanea cartella;
        // Each call writes under its own name in the shared folder, because generaListino refuses
        // an existing file.
        const auto genera = [&](const char* nome, unsigned seme) {
            OpzioniListino altro = o;
            altro.seme = seme;
            const QString percorso = cartella.percorso(QString::fromUtf8(nome));
            EXPECT_TRUE(generaListino(percorso, altro));
            return test::contenuto(percorso);
        };
        const QByteArray primo = genera("a", o.seme);
        EXPECT_FALSE(primo.isEmpty());
        EXPECT_EQ(primo, genera("b", o.seme));
        EXPECT_NE(primo, genera("c", o.seme + 1));
    }
}

// The Windows-1252 files are in that code page, not in UTF-8, and an XPWE one says nothing of its
// encoding: what readers meet in such files.
TEST(GeneratoreListini, Windows1252SenzaDichiarazione) {
    for (const Formato f : {Formato::Xpwe, Formato::Csv}) {
        test::CartellaTemporanea cartella;
        const QString percorso = cartella.percorso(QStringLiteral("listino"));
        ASSERT_TRUE(generaListino(percorso, in1252(opzioni(f, 60, true))));
        const QByteArray byte = test::contenuto(percorso);
        EXPECT_TRUE(byte.contains("m\xB3") || byte.contains("m\xB2")); // "m³" or "m²" in the code page
        // The UTF-8 forms of the same characters must be absent.
        EXPECT_FALSE(byte.contains("\xC2\xB3") || byte.contains("\xC2\xB2"));
        if (f == Formato::Xpwe) {
            // The file opens directly with its root element, with no XML declaration, so it names
            // no encoding.
            EXPECT_TRUE(byte.startsWith("<PweDocumento>")) << byte.left(60).toStdString();
        }
    }
}

// The same seed prices the same items in every shape, so one import can be checked against another.
TEST(GeneratoreListini, StesseVociInOgniFormato) {
    QList<QStringList> codici;
    for (const Formato f : {Formato::Six, Formato::Xpwe, Formato::Csv}) {
        test::CartellaTemporanea cartella;
        const QString percorso = cartella.percorso(QStringLiteral("listino"));
        const OpzioniListino o = opzioni(f, 90, false);
        ASSERT_TRUE(generaListino(percorso, o));
        // Only the codes are compared, in file order.
        codici.append(leggi(test::contenuto(percorso), o).codici);
    }
    // There are 90 items, the first coded "A.01.001.a", and both other shapes hold the same codes
    // in the same order.
    ASSERT_EQ(codici[0].size(), 90);
    EXPECT_EQ(codici[0].first(), QStringLiteral("A.01.001.a"));
    EXPECT_EQ(codici[1], codici[0]);
    EXPECT_EQ(codici[2], codici[0]);
}

TEST(GeneratoreListini, OpzioniRifiutate) {
    test::CartellaTemporanea cartella;
    const QString esistente = cartella.percorso(QStringLiteral("esistente.csv"));
    test::scriviFile(esistente, "x");
    // Every rejected option set must fail without creating its file. 49 is one below the 50 the
    // tests above accept, and the prefix holds "Ł", which Windows-1252 cannot encode.
    const struct {
        const char* nome;
        OpzioniListino opzioni;
        QString percorso;
    } casi[] = {
        {"troppo poche voci", opzioni(Formato::Csv, 49, false), cartella.percorso(QStringLiteral("a"))},
        {"troppe voci", opzioni(Formato::Csv, 100001, false), cartella.percorso(QStringLiteral("b"))},
        {"SIX in Windows-1252", in1252(opzioni(Formato::Six, 50, false)),
         cartella.percorso(QStringLiteral("c"))},
        {"prefisso fuori codifica", regionale(in1252(opzioni(Formato::Csv, 50, false)), "ŁÓD_"),
         cartella.percorso(QStringLiteral("d"))},
        {"file esistente", opzioni(Formato::Csv, 50, false), esistente},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(generaListino(c.percorso, c.opzioni));
        if (c.percorso != esistente) {
            EXPECT_FALSE(QFileInfo::exists(c.percorso));
        }
    }
    // The existing file keeps its content after the refused run.
    EXPECT_EQ(test::contenuto(esistente), QByteArray("x"));
}
