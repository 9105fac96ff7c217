#include "print/FilePdf.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace lvx::pdf {

namespace {

// The bytes gathered before they go to the file.
constexpr qsizetype dimensioneBlocco = 256 * 1024;

QString causa(QFileDevice::FileError errore) {
    switch (errore) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("permesso negato");
    case QFileDevice::OpenError:
        return QStringLiteral("la cartella non esiste o non è scrivibile");
    case QFileDevice::ResourceError:
        return QStringLiteral("spazio su disco esaurito");
    case QFileDevice::RenameError:
        return QStringLiteral(
            "il file esistente non può essere sostituito (forse è aperto in un altro programma)");
    case QFileDevice::WriteError:
        return QStringLiteral("errore di scrittura (disco pieno o file protetto)");
    default:
        return QStringLiteral("errore del file");
    }
}

} // namespace

FilePdf::FilePdf() = default;

FilePdf::~FilePdf() {
    scarta();
}

bool FilePdf::apri(const QString& percorso, Struttura struttura) {
    scarta();
    errore_.clear();
    percorso_ = percorso;
    posizione_ = 0;
    posizioni_.clear();
    if (struttura == Struttura::FlussiOggetti && !compressore_)
        compressore_ = std::make_unique<CompressoreFlate>();
    else if (struttura == Struttura::Tabella)
        compressore_.reset();
    usati_ = 0;
    inviati_ = 0;
    avviati_ = 0;
    blocco_.resize(dimensioneBlocco);
    // Written as every new file of the program is: into a private temporary beside the target, given
    // the target's name only when complete.
    auto nuovo = FileNuovo::crea(percorso, FileNuovo::Destinazione::Sostituisci);
    if (!nuovo) {
        errore_ = QStringLiteral("Impossibile creare il file PDF «%1»: %2")
                      .arg(QDir::toNativeSeparators(percorso), nuovo.errore().descrizione);
        return false;
    }
    nuovo_.emplace(std::move(*nuovo));
    file_ = std::make_unique<QFile>(nuovo_->provvisorio());
    // Unbuffered: the blocks are gathered here, so each goes to the file in one write.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        errore_ = QStringLiteral("Impossibile creare il file PDF «%1»: %2.")
                      .arg(QDir::toNativeSeparators(percorso), causa(file_->error()));
        scarta();
        return false;
    }
    return true;
}

bool FilePdf::aperto() const {
    return file_ != nullptr;
}

void FilePdf::fallisci(const QString& azione) {
    if (errore_.isEmpty())
        errore_ = QStringLiteral("Impossibile %1 il file PDF «%2»: %3.")
                      .arg(azione, QDir::toNativeSeparators(percorso_), causa(file_->error()));
}

void FilePdf::scriviDati(QByteArrayView byte) {
    scriviBlocco(byte, {});
}

void FilePdf::scrivi(QByteArrayView riga) {
    scriviBlocco(riga, "\r\n");
}

void FilePdf::scriviBlocco(QByteArrayView byte, QByteArrayView seguito) {
    if (!file_ || !errore_.isEmpty())
        return;
    const qsizetype n = byte.size() + seguito.size();
    posizione_ += n;
    if (usati_ + n > dimensioneBlocco) {
        svuota();
        // What would not fit in a block on its own (a big picture) goes to the file as it is.
        if (n >= dimensioneBlocco) {
            if (errore_.isEmpty() && (file_->write(byte.data(), byte.size()) != byte.size() ||
                                      file_->write(seguito.data(), seguito.size()) != seguito.size()))
                fallisci(QStringLiteral("scrivere"));
            inviati_ += n;
            avviaScrittura();
            return;
        }
    }
    char* const fine = blocco_.data() + usati_;
    if (!byte.isEmpty())
        std::memcpy(fine, byte.data(), byte.size());
    if (!seguito.isEmpty())
        std::memcpy(fine + byte.size(), seguito.data(), seguito.size());
    usati_ += n;
}

void FilePdf::svuota() {
    if (errore_.isEmpty() && usati_ > 0 && file_->write(blocco_.constData(), usati_) != usati_)
        fallisci(QStringLiteral("scrivere"));
    inviati_ += usati_;
    usati_ = 0;
    avviaScrittura();
}

void FilePdf::avviaScrittura() {
#if defined(__linux__)
    // The file is made durable when it is saved (the commit waits for the disk). Asking the system
    // to start writing what is already in it, a few megabytes at a time, lets the disk work while the
    // rest of the document is made, so that the commit waits only for the last part.
    constexpr qint64 passoScrittura = 4 * 1024 * 1024;
    if (errore_.isEmpty() && inviati_ - avviati_ >= passoScrittura) {
        ::sync_file_range(file_->handle(), avviati_, inviati_ - avviati_, SYNC_FILE_RANGE_WRITE);
        avviati_ = inviati_;
    }
#endif
}

int FilePdf::riserva() {
    posizioni_.append(Posizione{});
    return int(posizioni_.size());
}

void FilePdf::iniziaOggetto(int numero) {
    posizioni_[numero - 1] = {posizione_, 0, 0};
    scrivi(QByteArray::number(numero) + " 0 obj");
}

void FilePdf::fineOggetto() {
    scrivi("endobj");
}

namespace {

// The objects of one object stream: enough that its compression pays, few enough that a reader
// looking for one object decompresses little.
constexpr int oggettiPerFlusso = 100;

} // namespace

void FilePdf::oggetto(int numero, QByteArrayView corpo) {
    if (!compressore_) {
        iniziaOggetto(numero);
        scrivi(corpo);
        fineOggetto();
        return;
    }
    // Its place in the stream is known now; the stream's own number when the stream is written.
    posizioni_[numero - 1] = {-1, 0, int(oggettiFlusso_.size())};
    oggettiFlusso_.append(numero);
    indiceFlusso_ += QByteArray::number(numero) + ' ' + QByteArray::number(corpiFlusso_.size()) + ' ';
    corpiFlusso_ += corpo;
    corpiFlusso_ += '\n';
    if (oggettiFlusso_.size() == oggettiPerFlusso)
        scriviFlussoOggetti();
}

void FilePdf::scriviFlussoOggetti() {
    if (oggettiFlusso_.isEmpty())
        return;
    const int numero = riserva();
    for (const int o : std::as_const(oggettiFlusso_))
        posizioni_[o - 1].flusso = numero;
    const qsizetype primo = indiceFlusso_.size();
    indiceFlusso_ += corpiFlusso_;
    const QByteArrayView compressi = compressore_->comprimi(indiceFlusso_);
    iniziaOggetto(numero);
    scrivi("<< /Type /ObjStm /N " + QByteArray::number(oggettiFlusso_.size()) + " /First " +
           QByteArray::number(primo) + " /Filter /FlateDecode /Length " + QByteArray::number(compressi.size()) +
           " >>");
    scrivi("stream");
    scriviDati(compressi);
    scrivi("");
    scrivi("endstream");
    fineOggetto();
    oggettiFlusso_.clear();
    indiceFlusso_.clear();
    corpiFlusso_.clear();
}

bool FilePdf::chiudi(int info, int radice, const QByteArray& identificatore) {
    if (!file_)
        return false;
    QByteArray chiusura = "/Info " + QByteArray::number(info) + " 0 R\r/Root " + QByteArray::number(radice) + " 0 R";
    if (!identificatore.isEmpty())
        chiusura += "\r/ID [<" + identificatore + "> <" + identificatore + ">]";
    if (compressore_)
        scriviFlussoRiferimenti(chiusura);
    else
        scriviTabella(chiusura);
    scrivi("%%EOF\r");
    svuota();
    // The last buffered bytes are written here: a failure at this point must stop the commit, which
    // would otherwise give the incomplete file the target's name.
    if (errore_.isEmpty() && (!file_->flush() || file_->error() != QFileDevice::NoError))
        fallisci(QStringLiteral("scrivere"));
    file_->close();
    if (errore_.isEmpty())
        if (const auto completato = nuovo_->completa(); !completato)
            errore_ = QStringLiteral("Impossibile salvare il file PDF «%1»: %2")
                          .arg(QDir::toNativeSeparators(percorso_), completato.errore().descrizione);
    const bool riuscito = errore_.isEmpty();
    scarta();
    return riuscito;
}

void FilePdf::scriviTabella(const QByteArray& chiusura) {
    const qint64 inizioXref = posizione_;
    const QByteArray dimensione = QByteArray::number(posizioni_.size() + 1);
    scrivi("xref");
    scrivi("0 " + dimensione);
    scrivi("0000000000 65535 f");
    for (const Posizione& p : std::as_const(posizioni_)) {
        // Every reserved object is written before the file is closed; one that was not would point
        // at the start of the file, and is listed as free instead.
        if (p.scarto < 0)
            scrivi("0000000000 65535 f");
        else
            scrivi(QByteArray::number(p.scarto).rightJustified(10, '0') + " 00000 n");
    }
    scrivi("trailer");
    scrivi("<<\r/Size " + dimensione + '\r' + chiusura + "\r>>");
    scrivi("startxref\r" + QByteArray::number(inizioXref));
}

void FilePdf::scriviFlussoRiferimenti(const QByteArray& chiusura) {
    scriviFlussoOggetti();
    // The cross-reference stream is an object too, the last one, and lists itself.
    const int numero = riserva();
    const qint64 inizioXref = posizione_;
    posizioni_[numero - 1].scarto = inizioXref;
    // Each entry: its type in one byte, then the offset or the object stream's number (four bytes, more
    // for a file beyond 4 GB) and two bytes of generation or place in the stream, most significant first.
    int byteScarto = 4;
    while (byteScarto < 8 && (static_cast<quint64>(inizioXref) >> (8 * byteScarto)) != 0)
        ++byteScarto;
    const int byteVoce = 1 + byteScarto + 2;
    QByteArray voci((posizioni_.size() + 1) * byteVoce, '\0');
    const auto voce = [&](qsizetype n, char tipo, quint64 secondo, unsigned terzo) {
        char* v = voci.data() + n * byteVoce;
        v[0] = tipo;
        for (int i = 0; i < byteScarto; ++i)
            v[1 + i] = static_cast<char>((secondo >> (8 * (byteScarto - 1 - i))) & 0xFF);
        v[byteScarto + 1] = static_cast<char>((terzo >> 8) & 0xFF);
        v[byteScarto + 2] = static_cast<char>(terzo & 0xFF);
    };
    voce(0, 0, 0, 0xFFFF);
    for (qsizetype n = 0; n < posizioni_.size(); ++n) {
        const Posizione& p = posizioni_[n];
        if (p.flusso > 0)
            voce(n + 1, 2, static_cast<quint64>(p.flusso), static_cast<unsigned>(p.indice));
        else if (p.scarto >= 0)
            voce(n + 1, 1, static_cast<quint64>(p.scarto), 0);
        else
            voce(n + 1, 0, 0, 0xFFFF); // reserved and never written: free, as in the table
    }
    const QByteArrayView compressi = compressore_->comprimi(voci);
    scrivi(QByteArray::number(numero) + " 0 obj");
    scrivi("<<\r/Type /XRef\r/Size " + QByteArray::number(posizioni_.size() + 1) + "\r/W [1 " + QByteArray::number(byteScarto) + " 2]\r" + chiusura +
           "\r/Filter /FlateDecode\r/Length " + QByteArray::number(compressi.size()) + "\r>>");
    scrivi("stream");
    scriviDati(compressi);
    scrivi("");
    scrivi("endstream");
    fineOggetto();
    scrivi("startxref\r" + QByteArray::number(inizioXref));
}

void FilePdf::scarta() {
    file_.reset();
    oggettiFlusso_.clear();
    indiceFlusso_.clear();
    corpiFlusso_.clear();
    nuovo_.reset(); // an unfinished temporary goes with it
    usati_ = 0;
}

} // namespace lvx::pdf
