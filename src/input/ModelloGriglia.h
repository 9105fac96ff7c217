#pragma once

#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "input/CampiInput.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>

namespace lvx {

class Archivio;

// A grid's layout: column alignments, heading alignments (one digit per column, column 0 included) and
// headings each followed by "|". Digits: 0 left-top, 1 left-centre, 2 left-bottom, 3 centre-top,
// 4 centre-centre, 5 centre-bottom, 6 right-top, 7 right-centre, 8 right-bottom, 9 general.
struct LayoutGriglia {
    QList<int> allineamenti;
    QList<int> allineamentiIntestazioni;
    QStringList intestazioni;

    int colonne() const { return static_cast<int>(allineamenti.size()); }
    static LayoutGriglia da(const QString& allineamentiColonne, const QString& allineamentiIntestazioni,
                            const QString& intestazioni);
    // The same columns after the row-number column the grid keeps as its column 0, for a list whose own
    // first column is data (the grid then hides the row numbers).
    LayoutGriglia conNumeroRiga() const;
};

Qt::Alignment allineamentoQt(int codice);

// How the cells of one column are edited: with a line editor filtered by a box tag (and its maximum
// length), or by choosing from a list of "code - description" entries (the code's first character is
// stored), or not at all.
struct ColonnaGriglia {
    QString tag = QStringLiteral("AOL");
    int lunghezza = 0;
    QStringList voci;       // a drop-down column when not empty
    bool modificabile = true;
};

// The tags of the columns, in order.
QStringList tagDelleColonne(const QList<ColonnaGriglia>& colonne);

// The text a grid cell editor holds after an edit: the box filter of the column's tag, for "R" tags
// only the listed characters, entered upper-cased, and for measurement expressions ("X") only what an
// expression holds ("." becoming ","), any text being allowed inside its comment "<...>". Nothing: the key
// is refused.
std::optional<QString> testoAmmessoInGriglia(const Etichetta& etichetta, const QString& testo);

// The cells of an editable (or read-only) grid: column 0 is the row number, the other columns are texts.
// A TAB, CR or LF put into a cell becomes a blank, so the grid text written from it can never shift a
// cell. The modified flag is set only by a real change: a cell that changes, a row added, inserted or
// deleted.
class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloGriglia(QObject* parent = nullptr);

    void impostaLayout(const LayoutGriglia& layout);
    const LayoutGriglia& layout() const { return layout_; }
    void impostaColonne(const QList<ColonnaGriglia>& colonne); // for columns 1.. (index 0 = column 1)
    ColonnaGriglia colonna(int c) const;
    void impostaSolaLettura(bool solaLettura) { solaLettura_ = solaLettura; }
    void impostaPrimoNumero(int numero) { primoNumero_ = numero; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

    QString cella(int riga, int colonna) const;
    void impostaCella(int riga, int colonna, const QString& testo);
    QStringList riga(int r) const; // columns 1..

    // The rows, replacing what is there; an empty grid shows one empty row numbered 1.
    void caricaRighe(const QList<QStringList>& righe);
    // A row as text: cells separated by TAB, the first one being the row number (ignored: rows number
    // themselves).
    void aggiungiRigaTesto(const QString& riga);
    void svuota();

    // The row menu: add at the end, insert before r, delete r (deleting the only row empties it).
    void aggiungiRiga();
    void inserisciRiga(int r);
    void eliminaRiga(int r);

    bool modificato() const { return modificato_; }
    void impostaModificato(bool modificato);

    // The grid as a two-dimensional text table (column, row) from 1, and back.
    TabellaTesto tabella() const;

Q_SIGNALS:
    void modificatoCambiato(bool modificato);

private:
    LayoutGriglia layout_;
    QList<ColonnaGriglia> colonne_;
    QList<QStringList> righe_; // columns 1..
    int primoNumero_ = 1;
    bool solaLettura_ = false;
    bool modificato_ = false;
};

// `GrigliaDaTesto`: puts grid text into the cells of rows primaRiga..ultimaRiga and columns
// primaColonna..ultimaColonna (rows and columns from 1, as in the text), adding rows as needed; stops at
// the last row or at the end of the text.
void GrigliaDaTesto(const QString& testo, ModelloGriglia& griglia, int primaRiga, int ultimaRiga, int primaColonna,
                    int ultimaColonna);
// The inverse: the grid text of that range (cells cleaned of TAB and line breaks).
QString testoDaGriglia(const ModelloGriglia& griglia, int primaRiga, int ultimaRiga, int primaColonna, int ultimaColonna);

// `GrigliaDaRecordset`: a read-only grid of rows of a table: headings the upper-cased field names (field
// 0 not shown, at most 15 columns in all), one row per record numbered from primoNumero, Null as empty,
// numbers as typed, long memo texts cut to 255 characters. Column widths (in characters of "A", by the
// field's kind) come back in larghezze.
void GrigliaDaRecordset(ModelloGriglia& griglia, const DefinizioneTabella& tabella, const QList<Record>& righe,
                        int primoNumero, QList<double>* larghezze);

} // namespace lvx
