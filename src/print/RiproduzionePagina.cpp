/*
 * Replays page records onto a device. esegui sends each record to the overload for its type: font
 * and unit records change the state this object keeps, and drawing records turn rows and columns
 * into twips through punto and call the device. Text records go through testo, which cuts them to
 * their width. The units start at 0, so drawing records that come before any page-start record are
 * all placed at the origin.
 */
#include "print/RiproduzionePagina.h"

#include "print/FilePagina.h"

namespace lvx::stampa {

void RiproduzionePagina::esegui(const RecordPagina& record) {
    std::visit([this](const auto& r) { (*this)(r); }, record);
}

// Units and the three style flags are always replaced, unlike name and size.
void RiproduzionePagina::operator()(const TestaPagina& r) {
    unitaRiga_ = r.unitaRiga;
    unitaColonna_ = r.unitaColonna;
    // A blank name or a size of 0 leaves the font as it was.
    if (!r.font.trimmed().isEmpty())
        ImpostaFont(r.font);
    if (r.dimensione != 0)
        ImpostaDimensione(r.dimensione);
    ImpostaGrassetto(r.grassetto);
    ImpostaSottolineato(r.sottolineato);
    ImpostaCorsivo(r.corsivo);
}

void RiproduzionePagina::operator()(const RecordTesto& r) {
    // Its own size and style for this text only; the page's font state is left as it was.
    CarattereStampa proprio = carattere_;
    proprio.dimensione = r.dimensione;
    // A style shorter than three characters counts its missing positions as off, so "1" gives bold
    // only.
    const auto attivo = [&](qsizetype i) { return i < r.stile.size() && r.stile[i] == QLatin1Char('1'); };
    proprio.grassetto = attivo(0);
    proprio.corsivo = attivo(1);
    proprio.sottolineato = attivo(2);
    // Any value other than 0 or 1, such as 2 or -1, centres the text.
    const Allineamento a = r.allineamento == 0   ? Allineamento::Sinistra
                           : r.allineamento == 1 ? Allineamento::Destra
                                                 : Allineamento::Centro;
    testo(r.riga, r.colonna, r.larghezza, a, proprio, r.testo);
}

void RiproduzionePagina::operator()(const RecordSinistra& r) {
    testo(r.riga, r.colonna, r.larghezza, Allineamento::Sinistra, carattere_, r.testo);
}

void RiproduzionePagina::operator()(const RecordDestra& r) {
    // Column 80 with spostamento 5 ends the text at 80 * 0.95 = 76; the width is 0, so the text is
    // never cut.
    testo(r.riga, r.colonna * (1 - r.spostamento / 100.0), 0, Allineamento::Destra, carattere_, r.testo);
}

void RiproduzionePagina::operator()(const RecordCentro& r) {
    testo(r.riga, r.colonna, r.larghezza, Allineamento::Centro, carattere_, r.testo);
}

void RiproduzionePagina::operator()(const RecordNumero& r) {
    // An empty result, as for "0" or a blank text, draws nothing.
    const QString numero = testoNumeroRaggruppato(r.testo);
    if (!numero.isEmpty())
        testo(r.riga, r.colonna, 0, Allineamento::Destra, carattere_, numero);
}

void RiproduzionePagina::operator()(const RecordRiquadro& r) {
    // Only ombra 1 adds the shadow; any other value draws none.
    dispositivo_.riquadro({punto(r.riga1, r.colonna1), punto(r.riga2, r.colonna2), r.spessore, r.ombra == 1,
                           unitaRiga_, unitaColonna_});
}

void RiproduzionePagina::operator()(const RecordLineaOrizzontale& r) {
    dispositivo_.linea(punto(r.riga, r.colonna1), punto(r.riga, r.colonna2), r.spessore);
}

void RiproduzionePagina::operator()(const RecordLineaVerticale& r) {
    dispositivo_.linea(punto(r.riga1, r.colonna), punto(r.riga2, r.colonna), r.spessore);
}

void RiproduzionePagina::operator()(const RecordImmagine& r) {
    // The twips go to the device as they are, so the page units never move or scale pictures.
    dispositivo_.immagine(QRectF(r.sinistra, r.alto, r.larghezza, r.altezza), r.file);
}

void RiproduzionePagina::testo(double riga, double colonna, double larghezza, Allineamento allineamento,
                               const CarattereStampa& carattere, const QString& testo) {
    // The width in columns becomes twips: 10 columns at a column unit of 120 give 1200.
    const QString mostrato =
        larghezza != 0 ? troncaTesto(testo, carattere, larghezza * unitaColonna_) : testo;
    dispositivo_.testo(punto(riga, colonna), allineamento, carattere, mostrato);
}

Esito RiproduciPagina(const QString& filePagina, DispositivoStampa& dispositivo) {
    // Each record is performed as it is read: a page is never held as a list of records.
    RiproduzionePagina riproduzione(dispositivo);
    return scorriPagina(filePagina, [&](const RecordPagina& r) { riproduzione.esegui(r); });
}

} // namespace lvx::stampa
