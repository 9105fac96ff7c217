#pragma once

class QCoreApplication;

namespace lvx {

// Loads Qt's own Italian translations, so that Qt's dialogs and standard buttons (the file chooser,
// "Sì"/"No", the print dialog) speak Italian like the rest of the program, whatever the system's
// language. False when the translations are not installed (package qt6-translations-l10n): the program
// still works, with those texts in English.
bool caricaTraduzioniQt(QCoreApplication& applicazione);

} // namespace lvx
