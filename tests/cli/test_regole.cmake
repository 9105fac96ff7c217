# The rules every lvx-cli command follows, checked on each command that writes or reads:
# cmake -DCLI=<lvx-cli> -DDATI=<price-list fixtures> -DTMP=<folder> -P test_regole.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/config" "${TMP}/uscite")

include(${CMAKE_CURRENT_LIST_DIR}/Comune.cmake)

# Nothing but the outputs themselves in their folder: no half-written or temporary file left behind.
function(controlla_cartella attesi messaggio)
    file(GLOB presenti LIST_DIRECTORIES true RELATIVE "${TMP}/uscite" "${TMP}/uscite/*" "${TMP}/uscite/.*")
    list(SORT presenti)
    set(attesi ${attesi})
    list(SORT attesi)
    controlla("presenti STREQUAL attesi" "${messaggio}: nella cartella '${presenti}' invece di '${attesi}'")
endfunction()

# Each command that writes a file, "@U@" standing for the file. Per command: the first run writes it;
# run again it is refused, untouched; with --sovrascrivi a file of the user's is replaced by a whole new
# one; a run with --sovrascrivi that fails leaves the user's file as it was.
set(scrittori elenco lavoro listino importa)
set(elenco genera-elenco @U@ 60 7)
set(elenco_sbagliato genera-elenco @U@ 0)
set(lavoro genera-lavoro @U@ 30 7)
set(lavoro_sbagliato genera-lavoro @U@ 300000)
set(listino genera-listino --formato csv --voci 60 -o @U@)
set(listino_sbagliato genera-listino --formato csv --voci 10 -o @U@)
set(importa importa "${DATI}/elenco.csv" -o @U@)
set(importa_sbagliato importa "${DATI}/elenco-troncato.csv" -o @U@)
set(scritti "")
foreach(s ${scrittori})
    set(uscita "${TMP}/uscite/${s}.out")
    string(REPLACE "@U@" "${uscita}" comando "${${s}}")
    string(REPLACE "@U@" "${uscita}" sbagliato "${${s}_sbagliato}")
    list(APPEND scritti "${s}.out")

    lancia(${comando})
    controlla("rc EQUAL 0" "${s}: uscita ${rc}: ${err}")
    controlla("EXISTS \"${uscita}\"" "${s}: file non scritto")

    file(SHA256 "${uscita}" prima)
    lancia(${comando})
    controlla("rc EQUAL 1" "${s} su file esistente: uscita ${rc}")
    controlla("err MATCHES \"'${uscita}' esiste già\"" "${s} su file esistente: '${err}'")
    file(SHA256 "${uscita}" dopo)
    controlla("prima STREQUAL dopo" "${s} ha modificato il file esistente")

    file(WRITE "${uscita}" "file dell'utente")
    lancia(${sbagliato} --sovrascrivi)
    controlla("rc EQUAL 1 OR rc EQUAL 2" "${s} non riuscito con --sovrascrivi: uscita ${rc}")
    file(READ "${uscita}" testo)
    controlla("testo STREQUAL \"file dell'utente\"" "${s} non riuscito con --sovrascrivi ha toccato il file")
    controlla_cartella("${scritti}" "${s} non riuscito con --sovrascrivi")

    lancia(${comando} --sovrascrivi)
    controlla("rc EQUAL 0" "${s} con --sovrascrivi: uscita ${rc}: ${err}")
    file(SHA256 "${uscita}" sostituito)
    controlla("sostituito STREQUAL prima" "${s} con --sovrascrivi: il file non è quello che il comando scrive")
    controlla_cartella("${scritti}" "${s} con --sovrascrivi")
endforeach()

# Usage errors, exit status 2 with the usage text and nothing written: an unknown option, an option
# without its value or given twice, too many or too few arguments, for every command.
set(U "${TMP}/uscite/nuovo.out")
set(casi
    "nuovo;${U};--sconosciuta" "info;${TMP}/uscite/elenco.out;--sconosciuta" "cerca;${TMP}/uscite/elenco.out;-x"
    "importa;${DATI}/elenco.csv;-o;${U};--sconosciuta" "genera-elenco;${U};--seme;3"
    "genera-lavoro;${U};--righe;3" "genera-listino;--formato;csv;--voci;60;-o;${U};--sconosciuta"
    "importa;${DATI}/elenco.csv;-o" "genera-listino;--formato;csv;--voci;60;-o" "cerca;${TMP}/uscite/elenco.out;--sezione"
    "importa;${DATI}/elenco.csv;-o;${U};-o;${U}" "genera-elenco;${U};60;7;8" "info;a;b" "info" "nuovo"
    "genera-listino;--voci;60;-o;${U}" "genera-listino;${U}" "stampa" "stampa;riepilogo;x.LVX;-o;${U}"
    "stampa;computo;x.LVX" "stampa;elenco;x.LVX;--senza-importi;-o;${U}" "stampa;computo;x.LVX;--pagine;3-;-o;${U}"
    "stampa;computo;x.LVX;-o;${U};--riferimento" "sconosciuto;x")
foreach(caso IN LISTS casi)
    lancia(${caso})
    controlla("rc EQUAL 2" "${caso}: uscita ${rc}: ${err}")
    controlla("err MATCHES \"\nUso:\n\"" "${caso}: manca l'uso in '${err}'")
    controlla_cartella("${scritti}" "${caso}")
endforeach()
lancia(genera-elenco "${U}" --sovrascrivi 60 --)
controlla("rc EQUAL 0" "opzioni in qualunque punto: uscita ${rc}: ${err}")
file(REMOVE "${U}")

# A missing archive is an error (exit 1), not a usage error, and nothing is created.
foreach(caso "info;${TMP}/Manca.LVX" "cerca;${TMP}/Manca.EPU;scavo")
    lancia(${caso})
    controlla("rc EQUAL 1" "${caso}: uscita ${rc}: ${err}")
    controlla("NOT EXISTS \"${TMP}/Manca.LVX\" AND NOT EXISTS \"${TMP}/Manca.EPU\"" "${caso}: archivio creato")
endforeach()
file(REMOVE_RECURSE "${TMP}")
