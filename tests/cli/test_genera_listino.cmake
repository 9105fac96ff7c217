# "lvx-cli genera-listino", the published price-list generator, as a user runs it:
# cmake -DCLI=<lvx-cli> -DTMP=<folder> -P ...
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}")

macro(controlla condizione messaggio)
    cmake_language(EVAL CODE "if(NOT (${condizione}))\n message(FATAL_ERROR [=[${messaggio}]=])\nendif()")
endmacro()

function(lancia)
    execute_process(COMMAND "${CLI}" genera-listino ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# A CSV with quirks: the summary names the items and the quirks, the file has its header.
lancia(--formato csv --voci 60 --seme 5 --stranezze --separatore , --codifica windows-1252 -o "${TMP}/a.csv")
controlla("rc EQUAL 0" "csv: uscita ${rc}: ${err}")
controlla("out MATCHES \"60 voci, \"" "csv: riepilogo '${out}'")
controlla("out MATCHES \"3 illeggibili\"" "csv: stranezze in '${out}'")
file(STRINGS "${TMP}/a.csv" prima LIMIT_COUNT 1)
controlla("prima MATCHES \"^CODICE_TOTALE,\"" "csv: intestazione '${prima}'")

# The same options and seed give the same bytes at another path.
lancia(--formato csv --voci 60 --seme 5 --stranezze --separatore , --codifica windows-1252 -o "${TMP}/b.csv")
controlla("rc EQUAL 0" "csv bis: uscita ${rc}: ${err}")
file(SHA256 "${TMP}/a.csv" a)
file(SHA256 "${TMP}/b.csv" b)
controlla("a STREQUAL b" "stesso seme, file diversi")

# An existing file is refused and left as it was.
lancia(--formato six --voci 60 -o "${TMP}/a.csv")
controlla("rc EQUAL 1" "file esistente: uscita ${rc}")
file(SHA256 "${TMP}/a.csv" dopo)
controlla("a STREQUAL dopo" "file esistente modificato")
controlla("err MATCHES \"esiste già\"" "file esistente: messaggio '${err}'")

# Options out of place are refused with the usage, and nothing is written.
foreach(sbagliate "--formato;pdf;--voci;60" "--formato;xpwe;--voci;sei" "--formato;csv;--voci;60;--codici;romani"
                  "--voci;60")
    lancia(${sbagliate} -o "${TMP}/c")
    controlla("rc EQUAL 2" "${sbagliate}: uscita ${rc}")
    controlla("err MATCHES \"--formato\"" "${sbagliate}: manca l'uso in '${err}'")
    controlla("NOT EXISTS \"${TMP}/c\"" "${sbagliate}: file scritto")
endforeach()
