#include "print/FormatoPdf.h"

#include "base/Windows1252.h"

#include <cmath>

namespace lvx::pdf {

QByteArray numero(double valore) {
    if (!std::isfinite(valore))
        return QByteArrayLiteral("0");
    QByteArray testo = QByteArray::number(valore, 'f', 3);
    while (testo.endsWith('0'))
        testo.chop(1);
    if (testo.endsWith('.'))
        testo.chop(1);
    if (testo == "-0")
        return QByteArrayLiteral("0");
    return testo;
}

QByteArray escapeStringa(QByteArrayView byte) {
    QByteArray risultato;
    risultato.reserve(byte.size() + 8);
    for (const char c : byte) {
        switch (c) {
        case '\\':
        case '(':
        case ')':
            risultato.append('\\').append(c);
            break;
        case '\r':
            risultato.append("\\r");
            break;
        case '\n':
            risultato.append("\\n");
            break;
        default:
            risultato.append(c);
        }
    }
    return risultato;
}

QByteArray stringaTesto(const QString& testo) {
    bool ascii = true;
    for (const QChar c : testo)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return '(' + escapeStringa(testo.toLatin1()) + ')';
    QByteArray esadecimale = QByteArrayLiteral("<FEFF");
    for (const QChar c : testo)
        esadecimale.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    return esadecimale + '>';
}

QByteArray data(const QDateTime& momento) {
    QByteArray risultato = "D:" + momento.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int scarto = momento.offsetFromUtc();
    if (scarto == 0)
        return risultato + 'Z';
    const int minuti = std::abs(scarto) / 60;
    risultato += scarto < 0 ? '-' : '+';
    risultato += QByteArray::number(minuti / 60).rightJustified(2, '0') + '\'';
    risultato += QByteArray::number(minuti % 60).rightJustified(2, '0') + '\'';
    return risultato;
}

QByteArray ascii85(QByteArrayView byte) {
    QByteArray risultato;
    risultato.reserve(byte.size() * 5 / 4 + byte.size() / 40 + 8);
    qsizetype riga = 0;
    const auto aggiungi = [&](const char* cifre, int quante) {
        for (int i = 0; i < quante; ++i) {
            if (riga == 80) {
                risultato.append("\r\n");
                riga = 0;
            }
            risultato.append(cifre[i]);
            ++riga;
        }
    };
    for (qsizetype i = 0; i < byte.size(); i += 4) {
        const int presenti = int(qMin<qsizetype>(4, byte.size() - i));
        quint32 gruppo = 0;
        for (int k = 0; k < 4; ++k)
            gruppo = (gruppo << 8) | (k < presenti ? static_cast<unsigned char>(byte[i + k]) : 0u);
        // A whole group of zeros has its own short form; a partial group never does.
        if (gruppo == 0 && presenti == 4) {
            aggiungi("z", 1);
            continue;
        }
        char cifre[5];
        for (int k = 4; k >= 0; --k) {
            cifre[k] = char('!' + gruppo % 85);
            gruppo /= 85;
        }
        aggiungi(cifre, presenti + 1);
    }
    risultato.append("~>");
    return risultato;
}

QByteArray intero(qint64 valore) {
    return QByteArray::number(valore);
}

QByteArray riferimento(int oggetto) {
    return intero(oggetto) + " 0 R";
}

QByteArray nomePdf(const QString& nome) {
    return '/' + windows1252::codifica(nome);
}

bool nomeValido(const QString& nome) {
    if (nome.isEmpty())
        return false;
    for (const QChar c : nome)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringView(u"()<>[]{}/%#").contains(c))
            return false;
    return true;
}

} // namespace lvx::pdf
