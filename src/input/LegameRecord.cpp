#include "input/LegameRecord.h"

#include "archive/Archivio.h"

namespace lvx {

LegameRecord::LegameRecord(QString tabella, QList<CampoRecord> campi, int ultimaPosizioneChiave, Disposizione disposizione)
    : tabella_(std::move(tabella)), campi_(std::move(campi)), ultimaPosizioneChiave_(ultimaPosizioneChiave),
      disposizione_(disposizione) {}

ChiaveComposta LegameRecord::chiave(const QStringList& testi) const {
    return ChiaveRecord(campi_, testi, ultimaPosizioneChiave_);
}

std::optional<QVariantList> LegameRecord::chiaveDiretta(const DefinizioneTabella& t, const QStringList& testi,
                                                        Errore* errore) const {
    QVariantList valori;
    for (const QString& nome : t.chiave) {
        const int campo = t.indiceCampo(nome);
        if (campo < 0 || campo >= campi_.size()) {
            if (errore)
                *errore = {Errore::CampoNonTrovato,
                           QStringLiteral("Il campo chiave '%1' non ha una casella nella finestra.").arg(nome)};
            return std::nullopt;
        }
        const auto v = ValoreDaCampo(campi_[campo].etichetta, testi.value(campo), errore);
        if (!v)
            return std::nullopt;
        valori << *v;
    }
    return valori;
}

std::optional<Record> LegameRecord::cerca(Archivio& archivio, const QStringList& testi, Errore* errore) const {
    if (disposizione_ == Disposizione::ChiaveComposta)
        return archivio.cerca(tabella_, {chiave(testi).chiave});
    const auto t = archivio.struttura(tabella_);
    if (!t) {
        if (errore)
            *errore = archivio.ultimoErrore();
        return std::nullopt;
    }
    const auto valori = chiaveDiretta(*t, testi, errore);
    return valori ? archivio.cerca(tabella_, *valori) : std::nullopt;
}

LegameRecord::Esito LegameRecord::LeggiRecord(Archivio& archivio, QStringList& testi, Errore* errore) {
    while (testi.size() < campi_.size())
        testi << QString();
    const ChiaveComposta k = chiave(testi);
    if (k.errore) {
        if (errore)
            *errore = k.errore;
        return Esito::Errore;
    }
    if (k.vuota)
        return Esito::ChiaveVuota;
    memorizza_ = true;
    Errore e;
    const auto riga = cerca(archivio, testi, &e);
    if (!riga && (e || archivio.ultimoErrore())) {
        if (errore)
            *errore = e ? e : archivio.ultimoErrore();
        return Esito::Errore;
    }
    if (!riga) {
        for (int i = 0; i < campi_.size(); ++i)
            if (!eCampoChiave(i))
                testi[i].clear();
        elimina_ = false;
        return Esito::NonTrovato;
    }
    for (int i = 0; i < campi_.size(); ++i)
        testi[i] = TestoPerCampo(campi_[i].etichetta, riga->valore(campoDi(i)), eCampoChiave(i));
    elimina_ = true;
    return Esito::Trovato;
}

bool LegameRecord::ScriviRecord(Archivio& archivio, const QStringList& testi, Errore* errore) {
    const ChiaveComposta k = chiave(testi);
    if (k.errore || k.vuota) {
        if (errore)
            *errore = k.errore ? k.errore : Errore{erroreChiaveVuota, QStringLiteral("Il codice del record è vuoto.")};
        return false;
    }
    const auto t = archivio.struttura(tabella_);
    if (!t) {
        if (errore)
            *errore = archivio.ultimoErrore();
        return false;
    }
    Errore e;
    const auto esistente = cerca(archivio, testi, &e);
    if (!esistente && (e || archivio.ultimoErrore())) {
        if (errore)
            *errore = e ? e : archivio.ultimoErrore();
        return false;
    }
    QVariantList valori = esistente ? esistente->valori : QVariantList(t->campi.size());
    if (disposizione_ == Disposizione::ChiaveComposta)
        valori[0] = k.chiave;
    for (int i = 0; i < campi_.size(); ++i) {
        const int campo = campoDi(i);
        if (campo >= t->campi.size())
            continue;
        QString testo = testi.value(i);
        if (eCampoChiave(i) && t->campi[campo].eTesto())
            testo = testo.toUpper();
        const auto v = ValoreDaCampo(campi_[i].etichetta, testo, &e);
        if (!v) {
            if (errore)
                *errore = e;
            return false;
        }
        valori[campo] = *v;
    }
    const bool ok = esistente ? archivio.modifica(tabella_, esistente->id, valori)
                              : archivio.aggiungi(tabella_, valori).has_value();
    if (!ok) {
        if (errore)
            *errore = archivio.ultimoErrore();
        return false;
    }
    elimina_ = true;
    return true;
}

bool LegameRecord::CancellaRecord(Archivio& archivio, QStringList& testi, Errore* errore) {
    const ChiaveComposta k = chiave(testi);
    if (k.errore || k.vuota) {
        if (errore)
            *errore = k.errore ? k.errore : Errore{erroreChiaveVuota, QStringLiteral("Il codice del record è vuoto.")};
        return false;
    }
    Errore e;
    const auto riga = cerca(archivio, testi, &e);
    if (!riga) {
        if (errore)
            *errore = e ? e : archivio.ultimoErrore() ? archivio.ultimoErrore()
                                                       : Errore{erroreChiaveVuota, QStringLiteral("Il record non esiste.")};
        return false;
    }
    if (!archivio.elimina(tabella_, riga->id)) {
        if (errore)
            *errore = archivio.ultimoErrore();
        return false;
    }
    for (QString& t : testi)
        t.clear();
    elimina_ = false;
    return true;
}

} // namespace lvx
