# "lvx-cli esporta-computo" as a user runs it: cmake -DCLI=<lvx-cli> -DTMP=<folder> -P test_esporta_computo.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/config")

include(${CMAKE_CURRENT_LIST_DIR}/Comune.cmake)

lancia(genera-lavoro "${TMP}/Lavoro.LVX" 80 5)
controlla("rc EQUAL 0" "genera-lavoro: uscita ${rc}: ${err}")
file(SHA256 "${TMP}/Lavoro.LVX" lavoro)

# The counts, what the file cannot carry, the job untouched.
lancia(esporta-computo "${TMP}/Lavoro.LVX" -o "${TMP}/Computo.xpwe")
controlla("rc EQUAL 0" "esporta: uscita ${rc}: ${err}")
controlla("out MATCHES \"^Voci dell'elenco: [1-9][0-9]*\nVoci del computo: [1-9][0-9]*\nRighe di misura: 80\n\""
          "esporta: conteggi in '${out}'")
controlla("out MATCHES \"\nNon riportato: Codifiche 3 [^\n]*\n\"" "esporta: codifiche non riportate in '${out}'")
file(READ "${TMP}/Computo.xpwe" testo LIMIT 200)
controlla("testo MATCHES \"^<\\\\?xml version=.1.0. encoding=.UTF-8.\\\\?>\n<PweDocumento>\"" "esporta: inizio del file '${testo}'")
file(SHA256 "${TMP}/Lavoro.LVX" dopo)
controlla("lavoro STREQUAL dopo" "esporta: il lavoro è cambiato")
file(SHA256 "${TMP}/Computo.xpwe" primo)

# An existing file: refused and untouched; replaced with --sovrascrivi, by the same bytes.
file(WRITE "${TMP}/Esistente.xpwe" "file di prima")
lancia(esporta-computo "${TMP}/Lavoro.LVX" -o "${TMP}/Esistente.xpwe")
controlla("rc EQUAL 1" "destinazione esistente: uscita ${rc}")
controlla("err MATCHES \"esiste già\"" "destinazione esistente: '${err}'")
file(READ "${TMP}/Esistente.xpwe" esistente)
controlla("esistente STREQUAL \"file di prima\"" "destinazione esistente modificata")
lancia(esporta-computo "${TMP}/Lavoro.LVX" -o "${TMP}/Esistente.xpwe" --sovrascrivi)
controlla("rc EQUAL 0" "sovrascrivi: uscita ${rc}: ${err}")
file(SHA256 "${TMP}/Esistente.xpwe" sostituito)
controlla("sostituito STREQUAL primo" "sovrascrivi: file diverso dalla prima esportazione")

# The job cannot be the file it is exported to.
lancia(esporta-computo "${TMP}/Lavoro.LVX" -o "${TMP}/Lavoro.LVX" --sovrascrivi)
controlla("rc EQUAL 1" "sul lavoro: uscita ${rc}")
file(SHA256 "${TMP}/Lavoro.LVX" dopo)
controlla("lavoro STREQUAL dopo" "sul lavoro: il lavoro è cambiato")

# What is not a job: an error, no file.
file(WRITE "${TMP}/Finto.LVX" "non sono un archivio")
lancia(esporta-computo "${TMP}/Finto.LVX" -o "${TMP}/Finto.xpwe")
controlla("rc EQUAL 1" "non un lavoro: uscita ${rc}")
controlla("NOT EXISTS \"${TMP}/Finto.xpwe\"" "non un lavoro: file scritto")

# Usage errors: exit 2 and the usage text, nothing written.
foreach(argomenti "esporta-computo" "esporta-computo;${TMP}/Lavoro.LVX"
                  "esporta-computo;${TMP}/Lavoro.LVX;${TMP}/Altro.LVX;-o;${TMP}/Uso.xpwe"
                  "esporta-computo;${TMP}/Lavoro.LVX;-o;${TMP}/Uso.xpwe;--formato;xpwe"
                  "esporta-computo;${TMP}/Lavoro.LVX;-o")
    lancia(${argomenti})
    controlla("rc EQUAL 2" "uso '${argomenti}': uscita ${rc}")
    controlla("err MATCHES \"lvx-cli esporta-computo LAVORO.LVX -o FILE.xpwe\"" "uso '${argomenti}': '${err}'")
endforeach()
controlla("NOT EXISTS \"${TMP}/Uso.xpwe\"" "uso: file scritto")

# No temporary stays behind.
file(GLOB resti "${TMP}/.*")
controlla("resti STREQUAL \"\"" "file provvisori rimasti: ${resti}")
