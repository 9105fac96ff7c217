/*
 * Runs the command-line PDF tools qpdf, pdftotext and pdfinfo on a file and turns their output
 * into values a test can compare. Every helper goes through avvia, which waits up to two minutes
 * and captures both output streams. A tool that is missing or times out leaves the code at -1 with
 * a note in errori, so the helpers that check the exit code return empty values. campoInfo ignores
 * the exit code and searches whatever output there is.
 */
#include "support/ControlloPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace lvx::test {

namespace {

// Outcome of one run: codice stays -1 when the process timed out, did not start or crashed.
struct Esito {
    int codice = -1;
    QByteArray uscita;
    QByteArray errori;
};

Esito avvia(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    Esito esito;
    if (!p.waitForFinished(120000)) {
        // waitForFinished returns false both for a hung tool and for one that never started, so
        // one message covers both.
        esito.errori = programma.toUtf8() + " non risponde o non è installato";
        return esito;
    }
    esito.uscita = p.readAllStandardOutput();
    esito.errori = p.readAllStandardError();
    esito.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return esito;
}

} // namespace

QString problemiPdf(const QString& percorso) {
    const Esito e = avvia(QStringLiteral("qpdf"), {QStringLiteral("--check"), percorso});
    // qpdf exits 0 only when the file has neither errors nor warnings (3 means warnings).
    if (e.codice == 0 && e.errori.trimmed().isEmpty())
        return {};
    // The message gives the exit code, then standard output, then standard error, so a failing
    // test shows qpdf's own words.
    return QStringLiteral("qpdf --check (uscita %1):\n%2%3")
        .arg(e.codice)
        .arg(QString::fromUtf8(e.uscita), QString::fromUtf8(e.errori));
}

QString testoPdf(const QString& percorso) {
    const Esito e =
        avvia(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                            QStringLiteral("UTF-8"), percorso, QStringLiteral("-")});
    return e.codice == 0 ? QString::fromUtf8(e.uscita) : QString();
}

RiquadroParola riquadroParola(const QString& percorso, const QString& parola) {
    const Esito e =
        avvia(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                            QStringLiteral("UTF-8"), percorso, QStringLiteral("-")});
    RiquadroParola r;
    if (e.codice != 0)
        return r;
    // The -bbox output is read as XML, and each word element carries its box as attributes.
    QXmlStreamReader xml(e.uscita);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        // Attributes are copied before readElementText, because that call moves the reader to the
        // element's end tag.
        const auto a = xml.attributes();
        const QString testo = xml.readElementText();
        // The match is exact and case-sensitive, and only the first matching word is used.
        if (testo != parola)
            continue;
        r.xMin = a.value(QLatin1String("xMin")).toDouble();
        r.yMin = a.value(QLatin1String("yMin")).toDouble();
        r.xMax = a.value(QLatin1String("xMax")).toDouble();
        r.yMax = a.value(QLatin1String("yMax")).toDouble();
        r.trovata = true;
        break;
    }
    return r;
}

QString campoInfo(const QString& percorso, const QString& campo) {
    const Esito e =
        avvia(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), percorso});
    // MultilineOption anchors ^ and $ at each line, and escape makes the field name match
    // literally; for "Pages:     3" with campo "Pages" the result is "3".
    const QRegularExpression riga(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(campo)),
                                  QRegularExpression::MultilineOption);
    const auto m = riga.match(QString::fromUtf8(e.uscita));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QByteArray pdfDecompresso(const QString& percorso) {
    // Uncompressing streams and disabling object streams puts every object in the output as
    // readable text; "-" writes the file to standard output.
    const Esito e = avvia(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), QStringLiteral("--object-streams=disable"),
                                                   percorso, QStringLiteral("-")});
    return e.codice == 0 ? e.uscita : QByteArray();
}

QByteArray datiOggetto(const QString& percorso, int oggetto) {
    // --filtered-stream-data gives the stream's bytes after its filters are decoded.
    const Esito e = avvia(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(oggetto),
                                                   QStringLiteral("--filtered-stream-data"), percorso});
    return e.codice == 0 ? e.uscita : QByteArray();
}

} // namespace lvx::test
