/*
 * Records every table and field name as it is built, so a test can walk them all, and finds each
 * field's position in its registry table once, when the field is built. The two lists are
 * function-local statics, created on first use, so global name objects can register into them
 * whatever order they are built in. A field's constructor asks its table for the registry
 * definition, so the table object must already be built.
 */
#include "archive/NomiSchema.h"

#include "archive/Schema.h"

namespace lvx {

namespace {

QList<const TabellaSchema*>& registroTabelle() {
    static QList<const TabellaSchema*> tutte;
    return tutte;
}

QList<const CampoSchema*>& registroCampi() {
    static QList<const CampoSchema*> tutti;
    return tutti;
}

} // namespace

TabellaSchema::TabellaSchema(Registro registro, const char* nome) : registro_(registro), nome_(QString::fromUtf8(nome)) {
    registroTabelle() << this;
}

const QList<const TabellaSchema*>& TabellaSchema::tutte() { return registroTabelle(); }

// Job tables go through schema::tabellaLavoro, which also finds the safety table kept outside
// tabelleLavoro. Price-list names are matched against tabelleElenco without regard to case.
const DefinizioneTabella* TabellaSchema::definizione() const {
    if (registro_ == Registro::Lavoro)
        return schema::tabellaLavoro(nome_);
    for (const DefinizioneTabella& t : schema::tabelleElenco())
        if (t.nome.compare(nome_, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

CampoSchema::CampoSchema(const TabellaSchema& tabella, const char* nome)
    : tabella_(tabella), nome_(QString::fromUtf8(nome)) {
    const DefinizioneTabella* t = tabella_.definizione();
    // A name the registry lacks leaves -1 instead of stopping startup, so the failure shows up in
    // the test.
    indice_ = t ? t->indiceCampo(nome_) : -1;
    registroCampi() << this;
}

const QList<const CampoSchema*>& CampoSchema::tutti() { return registroCampi(); }

namespace campi::datiGenerali {
QString titoloCodifica(int k) { return QStringLiteral("Codifica %1").arg(k); }
QString codiciCodifica(int k) { return QStringLiteral("Codici %1").arg(k); }
} // namespace campi::datiGenerali

namespace campi::computo {
// Coding k sits k places after ID. ID is at position 9 in Computo, so coding 1 is field 10 ("Cod
// 1") and coding 10 is field 19.
int campoCodice(int k) { return ID.indice() + k; }
} // namespace campi::computo

} // namespace lvx
