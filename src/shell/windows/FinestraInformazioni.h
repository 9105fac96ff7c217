#pragma once

#include <QDialog>

namespace lvx {

class Interazione;

// "About LVX": program title and version, OK, and a summary of the system the program runs on.
class FinestraInformazioni : public QDialog {
    Q_OBJECT
public:
    explicit FinestraInformazioni(Interazione& interazione, QWidget* parent = nullptr);

    static QString titoloProgramma() { return QStringLiteral("LVX"); }
    // Operating system, libraries and files in use, for a support request; empty when unavailable.
    static QString informazioniSistema();
};

} // namespace lvx
