# The command-line companion as a user runs it: cmake -DCLI=<lvx-cli> -DTMP=<folder> -P test_cli.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/Dati.2012")

# controlla(<condition> "message"): the condition is evaluated as if() would.
macro(controlla condizione messaggio)
    cmake_language(EVAL CODE "if(NOT (${condizione}))\n message(FATAL_ERROR [=[${messaggio}]=])\nendif()")
endmacro()

function(lancia)
    execute_process(COMMAND "${CLI}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# nuovo: the file name loses its extension, whatever dots its folders have, and takes ".LVX".
lancia(nuovo "${TMP}/Dati.2012/Strada")
controlla("rc EQUAL 0" "nuovo: uscita ${rc}: ${err}")
controlla("EXISTS ${TMP}/Dati.2012/Strada.LVX" "nuovo: manca Strada.LVX")
string(STRIP "${out}" out)
controlla("out STREQUAL \"${TMP}/Dati.2012/Strada.LVX\"" "nuovo: percorso stampato '${out}'")

# An existing file is refused and left as it was.
file(SHA256 "${TMP}/Dati.2012/Strada.LVX" prima)
lancia(nuovo "${TMP}/Dati.2012/Strada.lvx")
controlla("NOT rc EQUAL 0" "nuovo su file esistente: uscita 0")
file(SHA256 "${TMP}/Dati.2012/Strada.LVX" dopo)
controlla("prima STREQUAL dopo" "nuovo ha modificato un file esistente")
controlla("err MATCHES \"esiste già\"" "nuovo: messaggio '${err}'")

# An empty name is refused: it would make a hidden ".LVX".
execute_process(COMMAND "${CLI}" nuovo "" WORKING_DIRECTORY "${TMP}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
controlla("rc EQUAL 1" "nuovo senza nome: uscita ${rc}")
controlla("NOT EXISTS \"${TMP}/.LVX\"" "nuovo senza nome ha creato .LVX")
controlla("err MATCHES \"nome del nuovo lavoro\"" "nuovo senza nome: messaggio '${err}'")

# info: version and every table with its rows, without changing the file.
lancia(info "${TMP}/Dati.2012/Strada.LVX")
controlla("rc EQUAL 0" "info: uscita ${rc}: ${err}")
controlla("out MATCHES \"Versione: 2012\n\"" "info: versione mancante in '${out}'")
controlla("out MATCHES \"Tabelle: 18\n\"" "info: numero tabelle in '${out}'")
controlla("out MATCHES \"\n  Sezioni +3\n\"" "info: righe di Sezioni in '${out}'")
controlla("out MATCHES \"\n  Stampa Sommario +0\n\"" "info: Stampa Sommario in '${out}'")
file(SHA256 "${TMP}/Dati.2012/Strada.LVX" dopo)
controlla("prima STREQUAL dopo" "info ha modificato l'archivio")

# Missing files and files that are not archives are refused; nothing is created.
lancia(info "${TMP}/Manca.LVX")
controlla("NOT rc EQUAL 0" "info su file mancante: uscita 0")
controlla("NOT EXISTS ${TMP}/Manca.LVX" "info ha creato un file")
controlla("err MATCHES \"Impossibile trovare\"" "info: messaggio '${err}'")
file(WRITE "${TMP}/Testo.LVX" "non sono un archivio")
lancia(info "${TMP}/Testo.LVX")
controlla("NOT rc EQUAL 0" "info su file di testo: uscita 0")
file(READ "${TMP}/Testo.LVX" testo)
controlla("testo STREQUAL \"non sono un archivio\"" "info ha modificato un file di testo")

# A price list is an archive too; a job of another version is refused.
execute_process(COMMAND "${GENERA}" "${TMP}/Prova.EPU" 60 RESULT_VARIABLE rc)
controlla("rc EQUAL 0" "generazione dell'elenco di prova non riuscita")
lancia(info "${TMP}/Prova.EPU")
controlla("rc EQUAL 0" "info su elenco: uscita ${rc}: ${err}")
controlla("out MATCHES \"Tipo: elenco prezzi\n\"" "info su elenco: '${out}'")
controlla("out MATCHES \"\n  Prezzi +60\n\"" "info su elenco: righe di Prezzi in '${out}'")
controlla("NOT out MATCHES \"Versione\"" "info su elenco: versione in '${out}'")
controlla("out MATCHES \"Tabelle: 6\n\"" "info su elenco: numero tabelle in '${out}'")

# cerca: the rows of the browser's list, after the browser's indexes are made in the price list; the word
# index stays out of the tables info shows.
lancia(cerca "${TMP}/Prova.EPU" --sezione B calcestruzzo)
controlla("rc EQUAL 0" "cerca: uscita ${rc}: ${err}")
controlla("out MATCHES \"^[1-9][0-9]* voci trovate\n\"" "cerca: numero di voci in '${out}'")
controlla("out MATCHES \"\nB\tB\\\\.[0-9.a-z]+\t\"" "cerca: righe della sezione B in '${out}'")
controlla("NOT out MATCHES \"\n[ACDS]\t\"" "cerca: righe di altre sezioni in '${out}'")
lancia(info "${TMP}/Prova.EPU")
controlla("rc EQUAL 0" "info dopo cerca: uscita ${rc}: ${err}")
controlla("out MATCHES \"Tabelle: 6\n\"" "info dopo cerca: numero tabelle in '${out}'")
controlla("NOT out MATCHES \"IndiceParole\"" "info dopo cerca: l'indice è tra le tabelle in '${out}'")
lancia(cerca "${TMP}/Prova.EPU" --codice)
controlla("rc EQUAL 2" "cerca senza valore dell'opzione: uscita ${rc}")
lancia(cerca "${TMP}/Dati.2012/Strada.LVX" scavo)
controlla("rc EQUAL 1" "cerca su un lavoro: uscita ${rc}")
controlla("err MATCHES \"non è un elenco prezzi\"" "cerca su un lavoro: '${err}'")
file(COPY_FILE "${TMP}/Dati.2012/Strada.LVX" "${TMP}/Vecchio.LVX")
execute_process(COMMAND sqlite3 "${TMP}/Vecchio.LVX" "UPDATE Versione SET \"Numero Versione\" = '2011'" RESULT_VARIABLE rc)
if(rc EQUAL 0)
    lancia(info "${TMP}/Vecchio.LVX")
    controlla("rc EQUAL 1" "info su versione 2011: uscita ${rc}")
    controlla("err MATCHES \"Formato non compatibile, eseguire la conversione dell'archivio\"" "info su versione 2011: '${err}'")
endif()
# A job archive that lost its "Versione" is still a job, of another version.
file(COPY_FILE "${TMP}/Dati.2012/Strada.LVX" "${TMP}/SenzaVersione.LVX")
execute_process(COMMAND sqlite3 "${TMP}/SenzaVersione.LVX" "DROP TABLE Versione" RESULT_VARIABLE rc)
controlla("rc EQUAL 0" "sqlite3 non ha tolto la tabella Versione")
lancia(info "${TMP}/SenzaVersione.LVX")
controlla("rc EQUAL 1" "info senza Versione: uscita ${rc}")
controlla("err MATCHES \"Formato non compatibile, eseguire la conversione dell'archivio\"" "info senza Versione: '${err}'")

lancia(sconosciuto x)
controlla("rc EQUAL 2" "comando sconosciuto: uscita ${rc}")
lancia()
controlla("rc EQUAL 2" "senza argomenti: uscita ${rc}")
file(REMOVE_RECURSE "${TMP}")
