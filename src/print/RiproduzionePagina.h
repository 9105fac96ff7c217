#pragma once

#include "base/Risultato.h"
#include "print/CarattereStampa.h"
#include "print/DispositivoStampa.h"
#include "print/RecordPagina.h"

#include <QString>

namespace lvx::stampa {

// Replays the records of one page onto a device: it keeps the page's units and font state as the
// records set them, turns rows and columns into twips, truncates texts to their widths, and places
// them. Every device gets the same measured result.
class RiproduzionePagina {
public:
    explicit RiproduzionePagina(DispositivoStampa& dispositivo) : dispositivo_(dispositivo) {}

    void esegui(const RecordPagina& record);

    double unitaRiga() const { return unitaRiga_; }
    double unitaColonna() const { return unitaColonna_; }
    const CarattereStampa& carattere() const { return carattere_; }

    // The font setters of the replay (the page-start record and records 10 to 13 call them).
    void ImpostaFont(const QString& nome) { carattere_.nome = nome; }
    void ImpostaDimensione(double punti) { carattere_.dimensione = punti; }
    void ImpostaGrassetto(bool attivo) { carattere_.grassetto = attivo; }
    void ImpostaSottolineato(bool attivo) { carattere_.sottolineato = attivo; }
    void ImpostaCorsivo(bool attivo) { carattere_.corsivo = attivo; }

private:
    void operator()(const TestaPagina& r);
    void operator()(const RecordFont& r) { ImpostaFont(r.nome); }
    void operator()(const RecordDimensione& r) { ImpostaDimensione(r.dimensione); }
    void operator()(const RecordGrassetto& r) { ImpostaGrassetto(r.attivo); }
    void operator()(const RecordSottolineato& r) { ImpostaSottolineato(r.attivo); }
    void operator()(const RecordTesto& r);
    void operator()(const RecordSinistra& r);
    void operator()(const RecordDestra& r);
    void operator()(const RecordCentro& r);
    void operator()(const RecordNumero& r);
    void operator()(const RecordRiquadro& r);
    void operator()(const RecordLineaOrizzontale& r);
    void operator()(const RecordLineaVerticale& r);
    void operator()(const RecordImmagine& r);

    // A text at (row, column) in the given font, cut to the width in columns unless it is 0.
    void testo(double riga, double colonna, double larghezza, Allineamento allineamento,
               const CarattereStampa& carattere, const QString& testo);
    QPointF punto(double riga, double colonna) const { return {colonna * unitaColonna_, riga * unitaRiga_}; }

    DispositivoStampa& dispositivo_;
    double unitaRiga_ = 0;
    double unitaColonna_ = 0;
    CarattereStampa carattere_;
};

// `RiproduciPagina`: reads a page file from start to end and performs each record on the device. The
// error names the file when it cannot be read.
Esito RiproduciPagina(const QString& filePagina, DispositivoStampa& dispositivo);

} // namespace lvx::stampa
