// The spool's page files: where they live, how a report ends, the page-output flag, the most pages a
// report may have, and file errors.
#include "print/ErroriStampa.h"
#include "print/EsportazionePdf.h"
#include "print/FilePagina.h"
#include "print/RecordPagina.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;
using lvx::test::CartellaTemporanea;

namespace {

// A report's start as the generators make it: base font, units, page-start record.
void avvia(SpoolStampa& spool) {
    // An ASSERT inside a void helper returns only from the helper, so a failed open lets the
    // calling test go on. The message carries the spool's error text.
    ASSERT_TRUE(spool.ApriStampa()) << spool.errore().descrizione.toStdString();
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(7);
    // These units reappear in every page-start record below as «0 160 130 …».
    spool.setUnitaRiga(160);
    spool.setUnitaColonna(130);
    spool.ScriviTestaPagina();
}

// Each run gets its own folder inside the base folder, open to the owner only. That folder is
// removed when the next run starts or when the spool is destroyed.
TEST(SpoolStampa, PagineInUnaCartellaPrivataDellEsecuzione) {
    CartellaTemporanea base;
    // Files of the same names in the shared folder belong to someone else and are never touched.
    const QStringList altrui{base.percorso(QStringLiteral("~ZRK0000.Tmp")),
                             base.percorso(QStringLiteral("~ZRK0001.Tmp"))};
    // These decoys are named like page files and placed directly in the base folder.
    for (const QString& f : altrui)
        test::scriviFile(f, "di un altro programma");

    QString primaCartella;
    {
        SpoolStampa spool(FormatoPagina{}, base.cartella());
        avvia(spool);
        spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 1"));
        spool.NuovaPagina();
        spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 2"));
        ASSERT_TRUE(spool.ChiudiStampa());

        primaCartella = spool.cartella();
        const QFileInfo info(primaCartella);
        // The private folder must be a direct child of the base folder.
        EXPECT_EQ(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(base.cartella()));
        const QFile::Permissions proprietario = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions altri = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Owner read, write and execute must be set, and every group and other bit must be clear.
        EXPECT_EQ(info.permissions() & (proprietario | altri), proprietario);
        // Page index 1 maps to the file ~ZRK0001.Tmp, with the index written in four digits.
        EXPECT_EQ(spool.percorsoPagina(1), QDir(primaCartella).filePath(QStringLiteral("~ZRK0001.Tmp")));
        EXPECT_TRUE(QFile::exists(spool.percorsoPagina(0)));
        EXPECT_TRUE(QFile::exists(spool.percorsoPagina(1)));

        // The next run has a folder of its own; the previous one goes with its pages.
        avvia(spool);
        EXPECT_NE(spool.cartella(), primaCartella);
        EXPECT_FALSE(QFileInfo::exists(primaCartella));
        ASSERT_TRUE(spool.ChiudiStampa());
        primaCartella = spool.cartella();
    }
    // Destroying the spool removes the folder of the last run as well.
    EXPECT_FALSE(QFileInfo::exists(primaCartella)) << "la cartella resta dopo la stampa";
    // The decoys in the shared folder must keep their original bytes.
    for (const QString& f : altrui)
        EXPECT_EQ(test::contenuto(f), QByteArray("di un altro programma"));
}

// A final page that holds only font records is dropped at close. An empty page that is followed by
// another page is kept.
TEST(SpoolStampa, PaginaFinaleSenzaDisegniEliminata) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());

    // A last page with font records only is empty however long its file: it goes.
    avvia(spool);
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 1"));
    spool.NuovaPagina();
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 2"));
    spool.NuovaPagina();
    // The path is read before closing, because once the page is dropped percorsoPagina(2) returns
    // an empty string.
    const QString terza = spool.percorsoPagina(2);
    // Four long font names make the file longer than sixty bytes. This shows that file size alone
    // does not keep a page.
    for (int i = 0; i < 4; ++i)
        spool.ImpostaFont(QStringLiteral("Un nome di carattere lungo abbastanza da superare sessanta byte"));
    ASSERT_TRUE(spool.ChiudiStampa());
    EXPECT_EQ(spool.numeroPagine(), 2);
    EXPECT_FALSE(QFile::exists(terza));
    EXPECT_TRUE(spool.percorsoPagina(2).isEmpty());
    // With true, the helper's list holds just the text record of page 2, so the second page
    // survives unchanged.
    EXPECT_EQ(test::recordPagina(spool, 1, true), QStringList{QStringLiteral("21 1 1 0 «pagina 2»")});

    // A last page with one short drawing is a page.
    avvia(spool);
    // The first page gets no drawing and the second gets one line. Both count, so an empty page
    // that is not the last one stays.
    spool.NuovaPagina();
    spool.LineaOrizzontale(1, 1, 2, 1);
    ASSERT_TRUE(spool.ChiudiStampa());
    EXPECT_EQ(spool.numeroPagine(), 2);
}

// A page break right after the start leaves one empty page followed by another, and one of them
// remains. A run with no break and no drawing ends with zero pages, no page path and no file in
// its folder.
TEST(SpoolStampa, StampaSenzaPagine) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    avvia(spool);
    spool.NuovaPagina();
    ASSERT_TRUE(spool.ChiudiStampa());
    EXPECT_EQ(spool.numeroPagine(), 1);

    avvia(spool);
    ASSERT_TRUE(spool.ChiudiStampa());
    EXPECT_EQ(spool.numeroPagine(), 0);
    EXPECT_TRUE(spool.percorsoPagina(0).isEmpty());
    EXPECT_TRUE(QDir(spool.cartella()).entryList(QDir::Files).isEmpty());

    const QString pdf = base.percorso(QStringLiteral("vuoto.pdf"));
    // Exporting page 1 of an empty report fails as a missing page and creates no PDF.
    const Esito esportato = EsportaPDF(spool, 1, 1, pdf, QString());
    ASSERT_FALSE(esportato);
    const Errore& e = esportato.errore();
    EXPECT_EQ(e.numero, errorePaginaAssente);
    EXPECT_TRUE(e.descrizione.contains(QStringLiteral("non contiene alcuna pagina")))
        << e.descrizione.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// With output off, layout calls still compute their results, but nothing reaches a file and the
// page break opens no new one.
TEST(SpoolStampa, FlagDiUscitaSopprimeOgniScrittura) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    avvia(spool);
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 1"));
    spool.NuovaPagina();

    // Page 2 is laid out but not output: no record, no page break; the layout still moves on.
    spool.setUscitaPagina(false);
    // Bold set while output is off reaches page 3 as a second page-start record.
    spool.ImpostaGrassetto(true);
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 2"));
    spool.StampaTesto(2, 1, 0, 9, 0, QStringLiteral("100"), QStringLiteral("titolo 2"));
    double riga = 3;
    QString espressione = QStringLiteral("1+2+3+4+5+6+7+8+9+10+11+12");
    // The long expression is used up and the row moves past 4, even though nothing is written.
    spool.StampaEspressione(1, 5, riga, 50, espressione);
    EXPECT_GT(riga, 4);
    EXPECT_TRUE(espressione.isEmpty());
    // The page break reports success even though no break was written.
    EXPECT_TRUE(spool.NuovaPagina());

    spool.setUscitaPagina(true);
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 3"));
    ASSERT_TRUE(spool.ChiudiStampa());

    // Only two files exist, and page 3 is stored as the second of them.
    ASSERT_EQ(spool.numeroPagine(), 2);
    EXPECT_EQ(test::recordPagina(spool, 0, true), QStringList{QStringLiteral("21 1 1 0 «pagina 1»")});
    // Page 3 follows page 1 and states again the font changed while nothing was written.
    EXPECT_EQ(test::recordPagina(spool, 1),
              (QStringList{QStringLiteral("0 160 130 Arial 7 ---"), QStringLiteral("0 160 130 Arial 7 G--"),
                           QStringLiteral("21 1 1 0 «pagina 3»")}));
}

TEST(SpoolStampa, PrimaPaginaNonInUscita) {
    // The first page written still starts by stating its units and font.
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    avvia(spool);
    // Output stops only after avvia, so its font, size and page-start records are already in file
    // 0.
    spool.setUscitaPagina(false);
    // A size set while output is off shows up on the written page as a page-start record with size
    // 12.
    spool.ImpostaDimensione(12);
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 1"));
    spool.NuovaPagina();
    spool.setUscitaPagina(true);
    spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 2"));
    ASSERT_TRUE(spool.ChiudiStampa());
    // The text of the second page goes into page 0, since the suppressed first page has no file of
    // its own.
    ASSERT_EQ(spool.numeroPagine(), 1);
    EXPECT_EQ(test::recordPagina(spool, 0),
              (QStringList{QStringLiteral("10 Arial"), QStringLiteral("11 7"),
                           QStringLiteral("0 160 130 Arial 7 ---"), QStringLiteral("0 160 130 Arial 12 ---"),
                           QStringLiteral("21 1 1 0 «pagina 2»")}));
}

// Each round writes one text and asks for a new page. The round that would open page 10000 fails,
// so the loop breaks with pagine at 9999.
TEST(SpoolStampa, LimiteDiPagine) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    avvia(spool);
    int pagine = 1;
    // The bound lets the loop go past pagineMassime, so if the refusal never comes it shows as a
    // wrong count instead.
    for (; pagine <= pagineMassime + 1; ++pagine) {
        spool.StampaSinistra(1, 1, 0, QStringLiteral("p"));
        if (!spool.NuovaPagina())
            break;
    }
    EXPECT_EQ(pagine, 9999);
    EXPECT_EQ(spool.errore().numero, erroreLimitePagine);
    EXPECT_EQ(spool.errore().descrizione,
              QStringLiteral("La stampa supera il limite di 9.999 pagine ed è stata interrotta."));
    // Stopped: nothing more is written and the report cannot be ended as if complete.
    spool.StampaSinistra(2, 1, 0, QStringLiteral("dopo l'arresto"));
    EXPECT_FALSE(spool.NuovaPagina());
    EXPECT_FALSE(spool.ChiudiStampa());
    // The 9999 pages written before the stop are kept.
    EXPECT_EQ(spool.numeroPagine(), 9999);
    // The last page, index 9998, holds only its own «p»: the text written after the stop is not
    // there.
    EXPECT_EQ(test::recordPagina(spool, 9998, true), QStringList{QStringLiteral("21 1 1 0 «p»")});
    // No file is made for the refused page.
    EXPECT_FALSE(QFile::exists(QDir(spool.cartella()).filePath(QStringLiteral("~ZRK9999.Tmp"))));
    // Export of a stopped report is refused with the same limit error.
    const Esito esportato = EsportaPDF(spool, 1, 1, base.percorso(QStringLiteral("x.pdf")), QString());
    ASSERT_FALSE(esportato);
    EXPECT_EQ(esportato.errore().numero, erroreLimitePagine);
}

TEST(SpoolStampa, TestiScrittiComeIRecordCheLiDescrivono) {
    // The texts the reports write most go to the page file without a RecordPagina: their lines must be
    // exactly the records' own, whatever the text holds (TABs, line ends, characters outside the code
    // page, long plain runs).
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    avvia(spool);
    const QString testi[] = {
        QStringLiteral("Scavo di sbancamento"),
        QStringLiteral("con\ttab e\r\nfine riga\rsola\nanche, in un testo piuttosto lungo"),
        QStringLiteral("€ 1.234,56 – «perché» Ω 😀 ancora un po' di testo semplice dopo"),
        QString(),
    };
    RigheRecord attese;
    for (const QString& t : testi) {
        // Fractional and negative coordinates and widths also check how the records format their
        // numbers.
        spool.StampaSinistra(1.5, 4, 7, t);
        spool.StampaDestra(2, 96.25, 0, t);
        spool.StampaCentro(-3, 40, 0.5f, t);
        // aggiungiRecord writes the same values through the record types to produce the expected
        // lines.
        aggiungiRecord(attese, RecordSinistra{1.5, 4, 7, t});
        aggiungiRecord(attese, RecordDestra{2, 96.25, 0, t});
        aggiungiRecord(attese, RecordCentro{-3, 40, 0.5f, t});
    }
    const QString file = spool.percorsoPagina(0);
    ASSERT_TRUE(spool.ChiudiStampa());
    const QByteArray scritto = test::contenuto(file);
    // Only the tail is compared, because the file starts with the font and page-start records that
    // avvia writes.
    EXPECT_TRUE(scritto.endsWith(attese.righe().toByteArray())) << scritto.toStdString();
}

TEST(SpoolStampa, PaginaOltreIlLimiteDiUnFileDiPagina) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    avvia(spool);
    // One mebibyte of 'x' per text makes the page file grow by at least that much on each call.
    const QString mega(1024 * 1024, QLatin1Char('x'));
    // The loop stops at the first error or once it passes dimensioneMassimaPagina. If no error
    // comes, the expectations below fail instead of the loop running on.
    for (int i = 0; i * mega.size() <= dimensioneMassimaPagina && !spool.errore(); ++i)
        spool.StampaSinistra(1, 1, 0, mega);
    EXPECT_EQ(spool.errore().numero, erroreFileStampa);
    EXPECT_TRUE(spool.errore().descrizione.contains(QStringLiteral("~ZRK0000.Tmp")))
        << spool.errore().descrizione.toStdString();
    // The message must name the limit in megabytes.
    EXPECT_TRUE(spool.errore().descrizione.contains(QStringLiteral("16 MB")))
        << spool.errore().descrizione.toStdString();
    // After the size error, both a new page and a complete close must fail.
    EXPECT_FALSE(spool.NuovaPagina());
    EXPECT_FALSE(spool.ChiudiStampa());
}

TEST(SpoolStampa, ErroriDeiFile) {
    CartellaTemporanea base;
    {
        const QString mancante = base.percorso(QStringLiteral("non esiste"));
        // The base folder does not exist, so the private folder cannot be made.
        SpoolStampa spool(FormatoPagina{}, mancante);
        EXPECT_FALSE(spool.ApriStampa());
        EXPECT_EQ(spool.errore().numero, erroreFileStampa);
        EXPECT_TRUE(spool.errore().descrizione.contains(mancante))
            << spool.errore().descrizione.toStdString();
        // A spool that never opened refuses a page break.
        EXPECT_FALSE(spool.NuovaPagina());
    }
    {
        // The private folder disappears under a running report: the next page cannot be made.
        SpoolStampa spool(FormatoPagina{}, base.cartella());
        avvia(spool);
        spool.StampaSinistra(1, 1, 0, QStringLiteral("pagina 1"));
        // The private folder is removed while the report is still running.
        ASSERT_TRUE(QDir(spool.cartella()).removeRecursively());
        EXPECT_FALSE(spool.NuovaPagina());
        EXPECT_EQ(spool.errore().numero, erroreFileStampa);
        // The error names the page file that could not be created, index 1.
        EXPECT_TRUE(spool.errore().descrizione.contains(QStringLiteral("~ZRK0001.Tmp")))
            << spool.errore().descrizione.toStdString();
        // The failure also ends the report.
        EXPECT_FALSE(spool.inCorso());
    }
}

} // namespace
