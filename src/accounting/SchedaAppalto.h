#pragma once

#include "base/Risultato.h"
#include "input/LegameRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lvx {

class Archivio;

// What the contract window ("Informazioni APPALTO") edits, without the window: its boxes with the field
// each is bound to, the lists it offers and how a list's choice is stored. The window is a thin layer on
// this and on the record binder, which reads the one "Appalto" row and saves it (or adds it) in one
// transaction. Fields no box shows (Figure, the parameters and corrections of both kinds of works) are
// not bound, so a save carries them over unchanged.

// The tabs of the window.
enum class SchedaAppalto { Generale, Contratto, Importi, LavoriMisura, LavoriCorpo };

// How a box is edited: a text box, a grid whose grid text the window writes into the box, a list whose
// position (from 1; 0 for none) the window writes into it.
enum class GenereCasella { Testo, Griglia, Lista };

struct CasellaAppalto {
    const char* campo;
    const char* etichetta; // the caption beside it, as shown
    SchedaAppalto scheda;
    GenereCasella genere;
    const char* tag;       // the input rule
    int lunghezza;         // 0: the tag's own (multi-line boxes)
    const char* suggerimento = nullptr; // tooltip
};

// The window's boxes, in tab order; box i of the binder is caselleAppalto()[i].
const std::vector<CasellaAppalto>& caselleAppalto();
// Box index of a field, -1 when no box shows it.
int casellaAppalto(const char* campo);
// The binder of the boxes: one row, no key.
LegameRecord legameAppalto();

// The entries of the list " Tipologia appalto", in the order of the stored mode "1", "2", "3".
const QStringList& vociModoRibasso();
// The list position (0-2) a stored mode shows: the mode's, or "Voci al netto sicurezza" for an empty or
// unknown one, as the documents read it.
int posizioneModoRibasso(const QString& testo);

// The entries of the five coding lists: the title of each coding 1-10 of "Dati Generali" ("-" when it
// has none), without the trailing "-" entries.
Risultato<QStringList> vociCodifiche(Archivio& lavoro);
// The list position of a stored coding number among `voci` entries: -1 (no choice) for an empty, 0, out
// of range or unreadable number.
int posizioneCodifica(const QString& testo, int voci);
// What a list's position stores: its position from 1, "0" for no choice.
QString testoPosizione(int posizione);

} // namespace lvx
