#pragma once

#include "base/Collocazione.h"

class QWidget;

namespace lvx {

class FileIni;

// Puts a window where its settings section says, kept on a screen and never minimised; and writes its
// placement back when it closes. One piece for every window of the program.
void ripristinaCollocazione(QWidget* finestra, const FileIni& ini, const QString& sezione,
                            const Collocazione::Chiavi& chiavi, int statoPredefinito);
bool salvaCollocazione(const QWidget* finestra, FileIni& ini, const QString& sezione, const Collocazione::Chiavi& chiavi);

} // namespace lvx
