#pragma once

#include "pricelist/LettoreElenco.h"

#include <QByteArray>
#include <QIODevice>
#include <memory>
#include <string>
#include <vector>

// What the readers of published lists yield, as lines of text that a table of expected lines compares at a
// glance, for the tests of every reader.
namespace lvx::test {

// An open read-only buffer over the bytes.
std::unique_ptr<QIODevice> buffer(const QByteArray& byte);

// One element as a line:
//   I line level key code | short text                                          a heading
//   V line code | short text | unit | price | labour | safety | key,key,key     an item
//   S line reason                                                               a discarded row
// Figures as read ("-" empty, "?" flagged); short texts cut to lunghezzaBreve characters when it is given.
std::string elementoInTesto(const ElementoLetto& e, int lunghezzaBreve = -1);

// Everything a reader yields, up to its end or its error.
struct Lettura {
    std::vector<ElementoLetto> elementi;
    std::optional<Errore> errore;

    std::vector<std::string> testo(int lunghezzaBreve = -1) const;
    const VoceLetta* voce(const QString& codice) const;
};

// Reads to the end or to the error, checking the reader's contract on the way: the bytes read only grow
// and reach the size at the end; the end and the error repeat when asked again.
Lettura leggiTutto(LettoreElenco& lettore);

} // namespace lvx::test
