/*
 * Runs the lvx-cli command line: hands the arguments after the program name to esegui, flushes
 * both streams and returns its exit code.
 */
#include "cli/ComandiCli.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lvx-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int esito = lvx::cli::esegui(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return esito;
}
