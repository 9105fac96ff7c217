#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace lvx {

class Interazione;

// `fZoom`: the whole text of one grid cell, read-only, with the column's heading as caption. Esc or
// "&Chiudi" close it.
class FinestraZoom : public QDialog {
    Q_OBJECT
public:
    FinestraZoom(const QString& titolo, const QString& testo, QWidget* parent = nullptr);
    QString testo() const;

private:
    QPlainTextEdit* cData_;
};

// `mostra`: a plain text file (Windows-1252, as the program writes them) shown read-only, paged with the
// keyboard; Esc closes.
class FinestraMostra : public QDialog {
    Q_OBJECT
public:
    FinestraMostra(const QString& titolo, const QString& percorso, QWidget* parent = nullptr);
    bool letto() const { return letto_; }
    QString testo() const;

private:
    QPlainTextEdit* testo_;
    bool letto_ = false;
};

// `FrmStampa` ("Stampa"): the printers the system offers, the program's current one selected, and the
// page range. The choice stays the program's: the system's default printer is never changed.
class FinestraStampa : public QDialog {
    Q_OBJECT
public:
    struct Scelta {
        QString stampante;
        int da = 1;
        int a = 0;
    };

    // stampanti: the names to offer (the system's when empty is passed by the caller); corrente: the
    // program's current printer.
    FinestraStampa(const QStringList& stampanti, const QString& corrente, int da, int a, int pagine,
                   Interazione& interazione, QWidget* parent = nullptr);

    // The choice when "Stampa" was pressed with a valid range; nothing when the dialog was closed.
    std::optional<Scelta> scelta() const { return scelta_; }

    QListWidget* elenco() const { return list1_; }
    QLineEdit* daPagina() const { return da_; }
    QLineEdit* aPagina() const { return a_; }
    // Checks the range: a wrong one beeps and says why, and the dialog stays open.
    void conferma();

private:
    Interazione& interazione_;
    QListWidget* list1_;
    QLineEdit* da_;
    QLineEdit* a_;
    int pagine_;
    std::optional<Scelta> scelta_;
};

} // namespace lvx
