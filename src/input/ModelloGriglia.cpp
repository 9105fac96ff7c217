/*
 * Holds a grid's texts as a Qt table model and converts them to and from grid text and table
 * records. A LayoutGriglia, parsed from digit strings and "|"-ended headings, sets the column
 * count and alignments, and impostaColonne sets how columns 1.. are edited. Cells live in righe_,
 * one QStringList per row for columns 1..; column 0 is never stored but computed from
 * primoNumero_. Every cell written through setData or caricaRighe is cleaned by TestoPerGriglia.
 * The model always keeps at least one row, and modificato_ changes only on a real edit, with
 * modificatoCambiato emitted only when it flips.
 */
#include "input/ModelloGriglia.h"

#include "archive/Archivio.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "input/TestiCampo.h"


namespace lvx {

namespace {

// Each character becomes its digit and any other character becomes 9, the general code: "7a1"
// gives 7, 9, 1.
QList<int> cifre(const QString& testo) {
    QList<int> r;
    for (const QChar c : testo)
        r << (c.isDigit() ? c.digitValue() : 9);
    return r;
}

} // namespace

LayoutGriglia LayoutGriglia::da(const QString& colonne, const QString& intestazioni, const QString& testi) {
    LayoutGriglia l;
    l.allineamenti = cifre(colonne);
    l.allineamentiIntestazioni = cifre(intestazioni);
    QStringList t = testi.split(QLatin1Char('|'));
    // Every heading ends with "|", so the split leaves a final empty piece that is dropped:
    // "|A|B|" gives "", "A", "B".
    if (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    l.intestazioni = t;
    return l;
}

LayoutGriglia LayoutGriglia::conNumeroRiga() const {
    LayoutGriglia l = *this;
    // The row-number column is right-centre (7) in the cells and centre-centre (4) in its heading,
    // and its heading is empty.
    l.allineamenti.prepend(7);
    l.allineamentiIntestazioni.prepend(4);
    l.intestazioni.prepend(QString());
    return l;
}

Qt::Alignment allineamentoQt(int codice) {
    static const Qt::Alignment orizzontale[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment verticale[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (codice < 0 || codice > 8)
        return Qt::AlignLeft | Qt::AlignVCenter; // general
    // The code divided by 3 picks the horizontal part and its remainder picks the vertical part: 5
    // gives HCenter, Bottom. Any code outside 0..8, 9 included, falls back to the line above.
    return orizzontale[codice / 3] | verticale[codice % 3];
}

QStringList tagDelleColonne(const QList<ColonnaGriglia>& colonne) {
    QStringList tag;
    for (const ColonnaGriglia& c : colonne)
        tag << c.tag;
    return tag;
}

std::optional<QString> testoAmmessoInGriglia(const Etichetta& etichetta, const QString& testo) {
    if (etichetta.tipo() == TipoDato::Espressione) {
        // Outside its comment ("<...>", any text) an expression holds numbers, operators, parentheses and
        // blanks; a "." typed there is the decimal comma.
        static const QString ammessi = QStringLiteral("0123456789,()+-*/ ");
        QString risultato = testo;
        bool commento = false;
        // Inside a comment every character is kept as typed, and the ">" that closes it is skipped
        // as well. The "<" that opens it is not checked against ammessi: "1.5<x y>*2" becomes
        // "1,5<x y>*2".
        for (QChar& c : risultato) {
            if (commento) {
                commento = c != QLatin1Char('>');
                continue;
            }
            if (c == QLatin1Char('<')) {
                commento = true;
                continue;
            }
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            if (!ammessi.contains(c))
                return std::nullopt;
        }
        return risultato;
    }
    // "R" tags accept only the characters listed in the label's parameters, checked after
    // upper-casing, and return the upper-cased text.
    if (etichetta.validazione() == QLatin1Char('R')) {
        const QString maiuscolo = testo.toUpper();
        const QString ammessi = etichetta.parametri();
        for (const QChar c : maiuscolo)
            if (!ammessi.contains(c))
                return std::nullopt;
        return maiuscolo;
    }
    return testoAmmesso(etichetta, testo);
}

// Starts with one empty row, so an empty grid still shows row 1. caricaRighe and eliminaRiga keep
// that single row when everything is removed.
ModelloGriglia::ModelloGriglia(QObject* parent) : QAbstractTableModel(parent) { righe_ << QStringList(); }

void ModelloGriglia::impostaLayout(const LayoutGriglia& layout) {
    beginResetModel();
    layout_ = layout;
    endResetModel();
}

void ModelloGriglia::impostaColonne(const QList<ColonnaGriglia>& colonne) { colonne_ = colonne; }


ColonnaGriglia ModelloGriglia::colonna(int c) const {
    // Model column c uses colonne_[c - 1]. Column 0 and columns past the list get a default
    // ColonnaGriglia, which is editable with tag "AOL".
    if (c >= 1 && c - 1 < colonne_.size())
        return colonne_[c - 1];
    return ColonnaGriglia{};
}

int ModelloGriglia::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(righe_.size());
}

int ModelloGriglia::columnCount(const QModelIndex& parent) const {
    // At least 1, so the row-number column exists even before a layout is set.
    return parent.isValid() ? 0 : std::max(1, layout_.colonne());
}

QString ModelloGriglia::cella(int riga, int colonna) const {
    if (riga < 0 || riga >= righe_.size())
        return {};
    if (colonna == 0)
        return QString::number(primoNumero_ + riga);
    // Rows can be shorter than the column count, and value() then yields an empty cell.
    return righe_[riga].value(colonna - 1);
}

QStringList ModelloGriglia::riga(int r) const {
    QStringList celle;
    for (int c = 1; c < columnCount(); ++c)
        celle << cella(r, c);
    return celle;
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid())
        return {};
    if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole)
        return cella(indice.row(), indice.column());
    // Columns beyond the layout's alignment list get no alignment role.
    if (ruolo == Qt::TextAlignmentRole && indice.column() < layout_.allineamenti.size())
        return QVariant::fromValue(allineamentoQt(layout_.allineamenti[indice.column()]));
    return {};
}

void ModelloGriglia::impostaCella(int riga, int colonna, const QString& testo) {
    setData(index(riga, colonna), testo, Qt::EditRole);
}

bool ModelloGriglia::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
    if (!indice.isValid() || ruolo != Qt::EditRole || indice.column() == 0)
        return false;
    // The text is cleaned before it is compared, so typing a TAB over an existing blank counts as
    // no change.
    const QString testo = TestoPerGriglia(valore.toString());
    QStringList& r = righe_[indice.row()];
    if (r.value(indice.column() - 1) == testo)
        return true; // no change, so nothing is marked modified
    // The row is padded with empty cells up to the edited column, because stored rows may be
    // shorter than the grid.
    while (r.size() < indice.column())
        r << QString();
    r[indice.column() - 1] = testo;
    Q_EMIT dataChanged(indice, indice, {Qt::DisplayRole, Qt::EditRole});
    impostaModificato(true);
    return true;
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when the grid is not read-only, it is not the row number, and its
    // ColonnaGriglia allows editing.
    if (!solaLettura_ && indice.column() > 0 && colonna(indice.column()).modificabile)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (orientamento != Qt::Horizontal)
        return {};
    if (ruolo == Qt::DisplayRole)
        return layout_.intestazioni.value(sezione);
    if (ruolo == Qt::TextAlignmentRole && sezione < layout_.allineamentiIntestazioni.size())
        return QVariant::fromValue(allineamentoQt(layout_.allineamentiIntestazioni[sezione]));
    return {};
}

void ModelloGriglia::caricaRighe(const QList<QStringList>& righe) {
    beginResetModel();
    righe_.clear();
    for (const QStringList& r : righe) {
        QStringList pulita;
        for (const QString& c : r)
            pulita << TestoPerGriglia(c);
        righe_ << pulita;
    }
    // An empty list still leaves the one empty row. This reset does not touch the modified flag.
    if (righe_.isEmpty())
        righe_ << QStringList();
    endResetModel();
}

void ModelloGriglia::aggiungiRigaTesto(const QString& riga) {
    QStringList celle = riga.split(QLatin1Char('\t'));
    // These cells are stored without TestoPerGriglia, and adding a row this way does not mark the
    // grid modified.
    if (!celle.isEmpty())
        celle.removeFirst(); // the row number
    // An empty grid holds one empty row: the first real row takes its place.
    if (righe_.size() == 1 && righe_.first().join(QString()).isEmpty()) {
        righe_.first() = celle;
        Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
        return;
    }
    beginInsertRows({}, static_cast<int>(righe_.size()), static_cast<int>(righe_.size()));
    righe_ << celle;
    endInsertRows();
}

void ModelloGriglia::svuota() { caricaRighe({}); }

void ModelloGriglia::aggiungiRiga() {
    beginInsertRows({}, static_cast<int>(righe_.size()), static_cast<int>(righe_.size()));
    righe_ << QStringList();
    endInsertRows();
    impostaModificato(true);
}

void ModelloGriglia::inserisciRiga(int r) {
    // r is clamped, so a value past the end appends and a negative one inserts at the top.
    r = std::clamp(r, 0, static_cast<int>(righe_.size()));
    beginInsertRows({}, r, r);
    righe_.insert(r, QStringList());
    endInsertRows();
    // The dataChanged range covers column 0 from r down because the computed numbers of those rows
    // have shifted.
    Q_EMIT dataChanged(index(r, 0), index(rowCount() - 1, 0)); // the numbers below move on
    impostaModificato(true);
}

void ModelloGriglia::eliminaRiga(int r) {
    // An index out of range changes nothing and does not set the modified flag.
    if (r < 0 || r >= righe_.size())
        return;
    if (righe_.size() == 1) {
        // The last remaining row is emptied instead of removed, so the grid never has zero rows.
        righe_.first() = QStringList();
        Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
    } else {
        beginRemoveRows({}, r, r);
        righe_.removeAt(r);
        endRemoveRows();
        if (r < righe_.size())
            Q_EMIT dataChanged(index(r, 0), index(rowCount() - 1, 0));
    }
    impostaModificato(true);
}

void ModelloGriglia::impostaModificato(bool modificato) {
    if (modificato_ == modificato)
        return;
    modificato_ = modificato;
    Q_EMIT modificatoCambiato(modificato);
}

TabellaTesto ModelloGriglia::tabella() const {
    // TabellaTesto counts columns and rows from 1. Model column c stays c and model row r becomes
    // r + 1; column 0 is left out.
    TabellaTesto t;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            t.imposta(c, r + 1, cella(r, c));
    return t;
}

void GrigliaDaTesto(const QString& testo, ModelloGriglia& griglia, int primaRiga, int ultimaRiga, int primaColonna,
                    int ultimaColonna) {
    const TabellaTesto t = LeggiGriglia(testo);
    const bool eraModificato = griglia.modificato();
    for (int r = 0; r < t.righe() && primaRiga + r <= ultimaRiga; ++r) {
        // For example, with primaRiga 3 the first text row lands in model row 2.
        const int riga = primaRiga + r - 1; // model rows from 0
        while (griglia.rowCount() <= riga)
            griglia.aggiungiRiga();
        // At least one column is written even when the text has none, so a single empty value
        // still clears the first target cell.
        for (int c = 0; primaColonna + c <= ultimaColonna && c < std::max(1, t.colonne()); ++c)
            griglia.impostaCella(riga, primaColonna + c, t.cella(c + 1, r + 1));
    }
    griglia.impostaModificato(eraModificato); // loading is not an edit
}

QString testoDaGriglia(const ModelloGriglia& griglia, int primaRiga, int ultimaRiga, int primaColonna, int ultimaColonna) {
    TabellaTesto t;
    for (int r = primaRiga; r <= ultimaRiga; ++r)
        for (int c = primaColonna; c <= ultimaColonna; ++c)
            t.imposta(c, r, griglia.cella(r - 1, c));
    return ScriviGriglia(t, primaRiga, ultimaRiga, primaColonna, ultimaColonna);
}

void GrigliaDaRecordset(ModelloGriglia& griglia, const DefinizioneTabella& tabella, const QList<Record>& righe,
                        int primoNumero, QList<double>* larghezze) {
    constexpr int massimoColonne = 15;   // the number column and fields 1-14
    constexpr int testoIntero = 254;     // a longer text is cut to 255 characters, never cleaned
    constexpr double larghezzaTesto = 10.0;
    constexpr double larghezzaNumero = 6.0;
    // The loop starts at 1 and field 0 is skipped, so at most 14 fields appear beside the
    // row-number column.
    const int campi = std::min(static_cast<int>(tabella.campi.size()), massimoColonne);
    QString allineamenti = QStringLiteral("7");
    // The leading "|" gives the row-number column an empty heading, and all heading alignments are
    // 4 (centre-centre).
    QString intestazioni = QStringLiteral("|");
    // 4.0 is the width of the row-number column. Each field column then gets the text width or the
    // number width.
    QList<double> l{4.0};
    for (int i = 1; i < campi; ++i) {
        intestazioni += tabella.campi[i].nome.toUpper() + QLatin1Char('|');
        allineamenti += QLatin1Char('1'); // left-centre
        l << (tabella.campi[i].eTesto() ? larghezzaTesto : larghezzaNumero);
    }
    griglia.impostaLayout(LayoutGriglia::da(allineamenti, QString(allineamenti.size(), QLatin1Char('4')), intestazioni));
    griglia.impostaSolaLettura(true);
    griglia.impostaPrimoNumero(primoNumero);
    QList<QStringList> celle;
    celle.reserve(righe.size());
    for (const Record& record : righe) {
        QStringList riga;
        for (int i = 1; i < campi; ++i) {
            const QVariant v = record.valore(i);
            if (v.isNull())
                riga << QString();
            else if (tabella.campi[i].eNumero())
                riga << numeroInTesto(v.toDouble());
            else {
                const QString t = v.toString();
                // A text of up to 254 characters is cleaned. A longer one keeps its first 255
                // characters as they are, so a 300-character memo shows 255 characters.
                riga << (t.size() <= testoIntero ? TestoPerGriglia(t) : t.left(testoIntero + 1));
            }
        }
        celle << riga;
    }
    griglia.caricaRighe(celle);
    // caricaRighe leaves the flag alone, so a grid that was modified before is cleared here.
    griglia.impostaModificato(false);
    if (larghezze)
        *larghezze = l;
}

} // namespace lvx
