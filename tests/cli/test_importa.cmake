# "lvx-cli importa" as a user runs it: cmake -DCLI=<lvx-cli> -DDATI=<fixtures folder> -DTMP=<folder> -P test_importa.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/config")

include(${CMAKE_CURRENT_LIST_DIR}/Comune.cmake)

# --prova: the counts and the reports, nothing written.
lancia(importa "${DATI}/elenco.csv" --prova)
controlla("rc EQUAL 0" "prova: uscita ${rc}: ${err}")
controlla("out MATCHES \"Formato: CSV\nCodifica: UTF-8\nSeparatore: ;\n\"" "prova: profilo in '${out}'")
controlla("out MATCHES \"\nVoci importabili: 2\n\"" "prova: voci importabili in '${out}'")
controlla("out MATCHES \"\nDuplicati: 1\nCodici troppo lunghi: 1\nNumeri dubbi: 1\n\"" "prova: conteggi in '${out}'")
controlla("out MATCHES \"riga 6\tCodice troppo lungo\tA.01.002.CLS.RCK30.XC2.S4\t\"" "prova: codice lungo in '${out}'")
file(GLOB scritti "${TMP}/*")
controlla("scritti STREQUAL \"${TMP}/config\"" "prova: file scritti ${scritti}")

# An import at the second SIX price level, browsed at once.
lancia(importa "${DATI}/elenco.six.xml" -o "${TMP}/Livello2.EPU" --listino 2)
controlla("rc EQUAL 0" "importa: uscita ${rc}: ${err}")
controlla("out MATCHES \"Listini: 1 .Prezzi 2025. 2 .Prezzi 2026.\n\"" "importa: listini in '${out}'")
controlla("out MATCHES \"\nImportate 3 voci in \"" "importa: esito in '${out}'")
lancia(cerca "${TMP}/Livello2.EPU" --sezione A --tipo A.01)
controlla("out MATCHES \"^3 voci trovate\n\"" "cerca dopo importa: '${out}'")

# The target exists: refused, the file untouched.
file(SHA256 "${TMP}/Livello2.EPU" prima)
lancia(importa "${DATI}/elenco.six.xml" -o "${TMP}/Livello2.EPU")
controlla("rc EQUAL 1" "destinazione esistente: uscita ${rc}")
controlla("err MATCHES \"esiste già\"" "destinazione esistente: '${err}'")
file(SHA256 "${TMP}/Livello2.EPU" dopo)
controlla("prima STREQUAL dopo" "destinazione esistente modificata")

# A prefix removed lets the long code in.
lancia(importa "${DATI}/elenco.six.xml" -o "${TMP}/Prefisso.EPU" --togli-prefisso TOS25_)
controlla("rc EQUAL 0" "prefisso: uscita ${rc}: ${err}")
controlla("out MATCHES \"\nCodici troppo lunghi: 0\n\"" "prefisso: '${out}'")

# Columns chosen by name or number; a column the file lacks, an unknown field, an unknown shape: usage errors.
lancia(importa "${DATI}/elenco.csv" --prova --colonne "prezzo=9,manodopera=")
controlla("rc EQUAL 0" "colonne: uscita ${rc}: ${err}")
controlla("NOT out MATCHES \"manodopera=\"" "colonne: manodopera ancora mappata in '${out}'")
lancia(importa "${DATI}/elenco.csv" --prova --colonne "prezzo=COSTO")
controlla("rc EQUAL 2" "colonna mancante: uscita ${rc}")
controlla("err MATCHES \"la colonna 'COSTO' non c'è\"" "colonna mancante: '${err}'")
lancia(importa "${DATI}/elenco.csv" --prova --colonne "costo=PREZZO")
controlla("rc EQUAL 2" "campo sconosciuto: uscita ${rc}")
lancia(importa "${DATI}/elenco.csv" --prova --formato pdf)
controlla("rc EQUAL 2" "formato sconosciuto: uscita ${rc}")
lancia(importa "${DATI}/elenco.csv" --prova --mappa "Regione")
controlla("rc EQUAL 1" "mappa mancante: uscita ${rc}")
controlla("err MATCHES \"Nessuna mappa di colonne di nome 'Regione'\"" "mappa mancante: '${err}'")

# Nothing to import, a truncated file: non-zero, no archive.
file(WRITE "${TMP}/intestazioni.csv" "CODICE;DESCRIZIONE;PREZZO\nA;Opere edili;\n")
lancia(importa "${TMP}/intestazioni.csv" -o "${TMP}/Niente.EPU")
controlla("rc EQUAL 1" "niente da importare: uscita ${rc}")
controlla("err MATCHES \"Nessuna voce da importare\"" "niente da importare: '${err}'")
controlla("NOT EXISTS \"${TMP}/Niente.EPU\"" "niente da importare: archivio creato")
lancia(importa "${DATI}/elenco-troncato.csv" -o "${TMP}/Troncato.EPU")
controlla("rc EQUAL 1" "troncato: uscita ${rc}")
controlla("err MATCHES \"Riga 6\"" "troncato: '${err}'")
controlla("NOT EXISTS \"${TMP}/Troncato.EPU\"" "troncato: archivio creato")
