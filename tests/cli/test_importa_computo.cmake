# "lvx-cli importa-computo" as a user runs it:
#   cmake -DCLI=<lvx-cli> -DDATI=<fixtures folder> -DTMP=<folder> -P test_importa_computo.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/config")

include(${CMAKE_CURRENT_LIST_DIR}/Comune.cmake)

# A code of 22 characters: the counts and the reports, exit 1, nothing written, with or without --prova.
foreach(prova "--prova" "")
    lancia(importa-computo "${DATI}/computo.xpwe" -o "${TMP}/Lungo.LVX" ${prova})
    controlla("rc EQUAL 1" "codice lungo ${prova}: uscita ${rc}: ${err}")
    controlla("out MATCHES \"^Codifica: UTF-8\n\"" "codice lungo: codifica in '${out}'")
    controlla("out MATCHES \"\nRighe del computo: 8\n\"" "codice lungo: righe in '${out}'")
    controlla("out MATCHES \"\nCodice troppo lungo: 1\n\"" "codice lungo: conteggio in '${out}'")
    controlla("out MATCHES \"\tCodice troppo lungo\tPRJ_S.01.0001.0000001a\t\"" "codice lungo: segnalazione in '${out}'")
    controlla("out MATCHES \"\tVoce mancante\t\t[^\n]*IDEP 99\"" "voce mancante in '${out}'")
    controlla("err MATCHES \"--togli-prefisso\"" "codice lungo: '${err}'")
    controlla("NOT EXISTS \"${TMP}/Lungo.LVX\"" "codice lungo: lavoro creato")
endforeach()

# With the prefix dropped: --prova writes nothing, the import writes the job.
lancia(importa-computo "${DATI}/computo.xpwe" --togli-prefisso prj_ --prova)
controlla("rc EQUAL 0" "prova: uscita ${rc}: ${err}")
controlla("out MATCHES \"\nCodice troppo lungo: 0\n\"" "prova: '${out}'")
file(GLOB scritti "${TMP}/*")
controlla("scritti STREQUAL \"${TMP}/config\"" "prova: file scritti ${scritti}")
lancia(importa-computo "${DATI}/computo.xpwe" -o "${TMP}/Scuola.LVX" --togli-prefisso PRJ_)
controlla("rc EQUAL 0" "importa: uscita ${rc}: ${err}")
controlla("out MATCHES \"\nImportate 8 righe di 3 voci in \"" "importa: esito in '${out}'")
lancia(info "${TMP}/Scuola.LVX")
controlla("out MATCHES \"\n  Computo +8\n\"" "info dopo importa: '${out}'")

# The target exists: refused, the file untouched.
file(SHA256 "${TMP}/Scuola.LVX" prima)
lancia(importa-computo "${DATI}/computo.xpwe" -o "${TMP}/Scuola.LVX" --togli-prefisso PRJ_)
controlla("rc EQUAL 1" "destinazione esistente: uscita ${rc}")
controlla("err MATCHES \"esiste già\"" "destinazione esistente: '${err}'")
file(SHA256 "${TMP}/Scuola.LVX" dopo)
controlla("prima STREQUAL dopo" "destinazione esistente modificata")

# Nothing to import: a bill without measurements.
file(WRITE "${TMP}/vuoto.xpwe" "<PweDocumento><PweMisurazioni><PweElencoPrezzi><EPItem ID=\"1\"><Tariffa>A</Tariffa></EPItem></PweElencoPrezzi></PweMisurazioni></PweDocumento>")
lancia(importa-computo "${TMP}/vuoto.xpwe" -o "${TMP}/Vuoto.LVX")
controlla("rc EQUAL 1" "vuoto: uscita ${rc}")
controlla("NOT EXISTS \"${TMP}/Vuoto.LVX\"" "vuoto: lavoro creato")

# A truncated file: the error names the file and the line.
file(READ "${DATI}/computo.xpwe" intero)
string(SUBSTRING "${intero}" 0 900 troncato)
file(WRITE "${TMP}/troncato.xpwe" "${troncato}")
lancia(importa-computo "${TMP}/troncato.xpwe" -o "${TMP}/Troncato.LVX")
controlla("rc EQUAL 1" "troncato: uscita ${rc}")
controlla("err MATCHES \"troncato.xpwe.*riga\"" "troncato: '${err}'")
controlla("NOT EXISTS \"${TMP}/Troncato.LVX\"" "troncato: lavoro creato")

# Usage errors: no file, no target without --prova, an unknown option.
lancia(importa-computo)
controlla("rc EQUAL 2" "senza file: uscita ${rc}")
lancia(importa-computo "${DATI}/computo.xpwe")
controlla("rc EQUAL 2" "senza -o: uscita ${rc}")
lancia(importa-computo "${DATI}/computo.xpwe" -o "${TMP}/X.LVX" --sovrascrivi)
controlla("rc EQUAL 2" "--sovrascrivi: uscita ${rc}")
