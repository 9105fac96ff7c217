#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace lvx {

// The reports of an import's examination as a table, one per row ("Riga", "Tipo", "Codice", "Motivo"),
// filtered by kind. S is the report: riga, genere, codice and motivo; tipo gives the text of its "Tipo"
// column. The model shows the list it is handed and never copies it: imposta(nullptr) lets it go before
// the list does.
template <typename S>
class ModelloSegnalazioni : public QAbstractTableModel {
public:
    using Genere = decltype(S::genere);

    ModelloSegnalazioni(std::function<QString(const S&)> tipo, QObject* parent)
        : QAbstractTableModel(parent), tipo_(std::move(tipo)) {}

    void imposta(const QList<S>* segnalazioni, std::optional<Genere> filtro) {
        beginResetModel();
        segnalazioni_ = segnalazioni;
        righe_.clear();
        if (segnalazioni_)
            for (qsizetype i = 0; i < segnalazioni_->size(); ++i)
                if (!filtro || (*segnalazioni_)[i].genere == *filtro)
                    righe_.append(i);
        endResetModel();
    }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(righe_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& indice, int ruolo) const override {
        if (!indice.isValid() || (ruolo != Qt::DisplayRole && ruolo != Qt::ToolTipRole && ruolo != Qt::TextAlignmentRole))
            return {};
        if (ruolo == Qt::TextAlignmentRole)
            return indice.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        const S& s = (*segnalazioni_)[righe_[indice.row()]];
        switch (indice.column()) {
        case 0:
            return s.riga > 0 ? QVariant(s.riga) : QVariant(); // 0: the file as a whole
        case 1:
            return tipo_(s);
        case 2:
            return s.codice;
        default:
            return s.motivo;
        }
    }

    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole)
            return QAbstractTableModel::headerData(sezione, o, ruolo);
        static const char* const titoli[] = {"Riga", "Tipo", "Codice", "Motivo"};
        return QString::fromUtf8(titoli[sezione]);
    }

private:
    std::function<QString(const S&)> tipo_;
    const QList<S>* segnalazioni_ = nullptr;
    QList<qsizetype> righe_;
};

} // namespace lvx
