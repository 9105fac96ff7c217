#pragma once

#include <QWidget>

class QTextBrowser;
class QLineEdit;

namespace lvx {

// The program's help: Italian pages shipped inside the program, with contents, back and forward,
// search in the page and zoom. It stays open beside the program until closed.
class FinestraGuida : public QWidget {
    Q_OBJECT
public:
    enum Pagina { Contenuti = 0, UtilizzoGuida = 1 };

    explicit FinestraGuida(QWidget* parent = nullptr);

    // Shows a page: UtilizzoGuida gives the page on using help, anything else the contents.
    void MostraGuida(int tipo);
    QString paginaCorrente() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void cerca(bool indietro);

    QTextBrowser* testo_;
    QWidget* barraRicerca_;
    QLineEdit* ricerca_;
    bool collocata_ = false;
};

} // namespace lvx
