#pragma once

#include "print/DispositivoStampa.h"

#include <QStringList>

namespace lvx::test {

// A replay device that writes down each drawing call as one line of text, positions in twips rounded
// to hundredths:
//   "testo 1134 567 sinistra Arial 10 G-- «Totale»"   (style letters: G bold, C italic, S underline)
//   "linea 0 1134 5000 1134 4"
//   "riquadro 100 200 300 400 2 ombra"
//   "immagine 0 0 1440 720 /percorso/logo.bmp"
class DispositivoRegistrazione : public stampa::DispositivoStampa {
public:
    void testo(QPointF punto, stampa::Allineamento allineamento, const stampa::CarattereStampa& carattere,
               const QString& testo) override;
    void linea(QPointF da, QPointF a, double spessore) override;
    void riquadro(const stampa::RiquadroStampa& riquadro) override;
    void immagine(const QRectF& dove, const QString& file) override;

    QStringList chiamate;
};

// A number as the recorder writes it.
QString cifre(double valore);

} // namespace lvx::test
