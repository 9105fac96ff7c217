#pragma once

#include <QString>
#include <QStringList>

namespace lvx {

class FileIni;

// The four most recent jobs, newest first, never the same path twice (paths compared without regard to
// case). Paths are kept as data: the menu captions are made from them, never read back.
class ElencoRecenti {
public:
    static constexpr int massimo = 4;

    // Entry i (1-4); empty when that entry is not shown.
    QString percorso(int i) const;
    int quanti() const;
    bool vuoto() const { return quanti() == 0; }

    // Puts the path first: moved up when already listed, else added with the oldest of four dropped.
    void AggiornaRecent(const QString& percorso);

    // Keys "File1".."File4" of section "Main"; an empty or missing key leaves its entry hidden.
    void leggi(const FileIni& ini);
    bool scrivi(FileIni& ini) const;

    // Menu caption of entry i: "&", the number, a blank and the path ("&" in the path doubled so it shows).
    QString didascalia(int i) const;

private:
    QString voci_[massimo];
};

} // namespace lvx
