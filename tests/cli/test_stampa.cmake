# "lvx-cli stampa computo", "stampa elenco", "stampa confronto" and "stampa qe" as a user runs them, the PDFs checked with qpdf and
# poppler: cmake -DCLI=<lvx-cli> -DTMP=<folder> -P test_stampa.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/config")

include(${CMAKE_CURRENT_LIST_DIR}/ComuneStampa.cmake)

# The jobs: one of 300 lines, and an earlier version of it (the same price list, fewer lines).
lancia(genera-lavoro "${TMP}/Strada.LVX" 300 5)
controlla("rc EQUAL 0" "genera-lavoro: ${rc}: ${err}")
lancia(genera-lavoro "${TMP}/Strada-prima.LVX" 150 5)
controlla("rc EQUAL 0" "genera-lavoro del riferimento: ${rc}: ${err}")
file(SHA256 "${TMP}/Strada.LVX" lavoroPrima)

# The job's total as the hub shows it ("LAVORI = "): the sum of its rows (block, section, item) as shown,
# each rounded to the cent half away from zero, in cents. The generator stores amounts in thousandths,
# so each row is a whole number of thousandths, rounded here in integers (ROUND on the binary value
# would take some halves down).
execute_process(COMMAND sqlite3 "${TMP}/Strada.LVX"
                        "SELECT SUM(CASE WHEN m >= 0 THEN (m + 5) / 10 ELSE (m - 5) / 10 END) FROM (SELECT CAST(ROUND(SUM(Importo) * 1000) AS INTEGER) AS m FROM Computo GROUP BY Blocco, Sezione, Voce)"
                RESULT_VARIABLE rc OUTPUT_VARIABLE centesimi OUTPUT_STRIP_TRAILING_WHITESPACE)
controlla("rc EQUAL 0 AND centesimi GREATER 0" "sqlite3: ${rc} '${centesimi}'")

# The bill: its title and, on a summary's "TOTALE COMPUTO" line, the job's total.
lancia(stampa computo "${TMP}/Strada.LVX" -o "${TMP}/computo.pdf")
controlla("rc EQUAL 0" "stampa computo: ${rc}: ${err}")
pdf("${TMP}/computo.pdf")
set(paginePiene ${pagine})
set(testoPieno "${testo}")
controlla("out MATCHES \"Pagine: ${paginePiene}\n\"" "stampa computo: '${out}' contro ${paginePiene} pagine")
controlla("testo MATCHES \"COMPUTO METRICO ESTIMATIVO\"" "stampa computo: manca il titolo")
controlla("NOT testo MATCHES \"PERIZIA DI VARIANTE\"" "stampa computo senza riferimento: perizia di variante")
string(REGEX MATCHALL "TOTALE COMPUTO +[0-9][0-9. ]*,[0-9][0-9]" totali "${testo}")
controlla("totali" "stampa computo: nessuna riga TOTALE COMPUTO con un importo")
set(trovato FALSE)
foreach(riga IN LISTS totali)
    string(REGEX REPLACE "[^0-9]" "" cifre "${riga}")
    if(cifre EQUAL centesimi)
        set(trovato TRUE)
    endif()
endforeach()
controlla("trovato" "stampa computo: la somma degli importi (${centesimi} centesimi) non è in ${totali}")
file(SHA256 "${TMP}/Strada.LVX" lavoroDopo)
controlla("lavoroPrima STREQUAL lavoroDopo" "stampa computo ha modificato il lavoro")

# Only the pages asked for (after the cover); without amounts an item's amount is not printed.
lancia(stampa computo "${TMP}/Strada.LVX" --pagine 2-3 -o "${TMP}/pagine.pdf")
controlla("rc EQUAL 0" "--pagine: ${rc}: ${err}")
pdf("${TMP}/pagine.pdf")
controlla("pagine LESS paginePiene AND pagine LESS 4" "--pagine 2-3: ${pagine} pagine di ${paginePiene}")
controlla("testo MATCHES \"Pagina n. 3\" AND NOT testo MATCHES \"Pagina n. 4\"" "--pagine 2-3: pagine stampate sbagliate")
string(REGEX MATCH "\n +Totale [^\n]* ([0-9]+,[0-9][0-9]) +[0-9]+,[0-9][0-9] *\n" riga "${testoPieno}")
set(importoVoce "${CMAKE_MATCH_1}")
controlla("importoVoce" "stampa computo: nessuna voce con il suo importo")
lancia(stampa computo "${TMP}/Strada.LVX" --senza-importi -o "${TMP}/senza.pdf")
controlla("rc EQUAL 0" "--senza-importi: ${rc}: ${err}")
pdf("${TMP}/senza.pdf")
controlla("testo MATCHES \"COMPUTO METRICO\"" "--senza-importi: manca il titolo")
string(FIND "${testo}" "${importoVoce}" dove)
controlla("dove EQUAL -1" "--senza-importi: l'importo ${importoVoce} di una voce è stampato")
# The variant against the earlier version, which is only read.
file(SHA256 "${TMP}/Strada-prima.LVX" riferimentoPrima)
lancia(stampa computo "${TMP}/Strada.LVX" --riferimento "${TMP}/Strada-prima.LVX" -o "${TMP}/variante.pdf")
controlla("rc EQUAL 0" "--riferimento: ${rc}: ${err}")
pdf("${TMP}/variante.pdf")
controlla("testo MATCHES \"PERIZIA DI VARIANTE\"" "--riferimento: manca PERIZIA DI VARIANTE")
file(SHA256 "${TMP}/Strada-prima.LVX" riferimentoDopo)
controlla("riferimentoPrima STREQUAL riferimentoDopo" "--riferimento ha modificato il lavoro di riferimento")

# The comparison with the earlier version, which is only read; it needs one.
lancia(stampa confronto "${TMP}/Strada.LVX" --riferimento "${TMP}/Strada-prima.LVX" -o "${TMP}/quadro.pdf")
controlla("rc EQUAL 0" "stampa confronto: ${rc}: ${err}")
pdf("${TMP}/quadro.pdf")
controlla("testo MATCHES \"QUADRO COMPARATIVO\" AND testo MATCHES \"IMPORTO COMPLESSIVO NETTO\"" "stampa confronto: testi mancanti")
file(SHA256 "${TMP}/Strada-prima.LVX" riferimentoDopo)
controlla("riferimentoPrima STREQUAL riferimentoDopo" "stampa confronto ha modificato il lavoro di riferimento")
# Against an identical copy the two totals agree and nothing increases or decreases.
file(COPY_FILE "${TMP}/Strada.LVX" "${TMP}/Copia.LVX")
lancia(stampa confronto "${TMP}/Strada.LVX" --riferimento "${TMP}/Copia.LVX" -o "${TMP}/uguale.pdf")
controlla("rc EQUAL 0" "stampa confronto con la copia: ${rc}: ${err}")
pdf("${TMP}/uguale.pdf")
string(REGEX MATCH "IMPORTO COMPLESSIVO NETTO +([0-9.]+,[0-9][0-9]) +([0-9.]+,[0-9][0-9]) +([^ \n]+) +([^ \n]+)" riga "${testo}")
controlla("CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2 AND CMAKE_MATCH_3 STREQUAL \"-----------\" AND CMAKE_MATCH_4 STREQUAL \"0,00\""
          "stampa confronto con la copia: '${riga}'")
lancia(stampa confronto "${TMP}/Strada.LVX" -o "${TMP}/mai.pdf")
controlla("rc EQUAL 2 AND NOT EXISTS \"${TMP}/mai.pdf\"" "stampa confronto senza riferimento: ${rc}: ${err}")

# The formats: the job's own in "Parametri" over the settings file's, the settings file's when the job has
# none. Only the print format of amounts differs, grouping the thousands or not.
file(MAKE_DIRECTORY "${TMP}/config/lvx")
# name | the job's format ("-": no "Parametri" row) | the settings file's
set(formati "proprio|#,##0.00|#######0.00" "impostazioni|-|#,##0.00")
foreach(caso IN LISTS formati)
    string(REPLACE "|" ";" campi "${caso}")
    list(GET campi 0 nome)
    list(GET campi 1 delLavoro)
    list(GET campi 2 delleImpostazioni)
    file(COPY_FILE "${TMP}/Strada.LVX" "${TMP}/Formati.LVX")
    if(delLavoro STREQUAL "-")
        set(sql "DELETE FROM Parametri")
    else()
        set(sql "UPDATE Parametri SET App_Imp_Sta = '${delLavoro}'")
    endif()
    execute_process(COMMAND sqlite3 "${TMP}/Formati.LVX" "${sql}" RESULT_VARIABLE rc)
    controlla("rc EQUAL 0" "formati ${nome}: sqlite3 ${rc}")
    file(WRITE "${TMP}/config/lvx/lvx.ini" "[Main]\nApp_Imp_Sta=${delleImpostazioni}\n")
    lancia(stampa computo "${TMP}/Formati.LVX" -o "${TMP}/formati.pdf" --sovrascrivi)
    controlla("rc EQUAL 0" "formati ${nome}: ${rc}: ${err}")
    pdf("${TMP}/formati.pdf")
    controlla("testo MATCHES \"TOTALE COMPUTO +[0-9]+\\\\.[0-9][0-9][0-9],[0-9][0-9]\"" "formati ${nome}: totale senza migliaia")
    file(REMOVE "${TMP}/Formati.LVX")
endforeach()

# An existing PDF is kept unless --sovrascrivi; then it is the new report.
file(SHA256 "${TMP}/pagine.pdf" prima)
lancia(stampa computo "${TMP}/Strada.LVX" -o "${TMP}/pagine.pdf")
controlla("rc EQUAL 1" "stampa su PDF esistente: ${rc}")
controlla("err MATCHES \"'${TMP}/pagine.pdf' esiste già\"" "stampa su PDF esistente: '${err}'")
file(SHA256 "${TMP}/pagine.pdf" dopo)
controlla("prima STREQUAL dopo" "stampa su PDF esistente l'ha modificato")
lancia(stampa computo "${TMP}/Strada.LVX" -o "${TMP}/pagine.pdf" --sovrascrivi)
controlla("rc EQUAL 0" "stampa --sovrascrivi: ${rc}: ${err}")
pdf("${TMP}/pagine.pdf")
controlla("pagine EQUAL paginePiene" "stampa --sovrascrivi: ${pagine} pagine invece di ${paginePiene}")

# A job is never replaced by its report, nor is the earlier version.
foreach(caso "${TMP}/Strada.LVX" "${TMP}/Strada-prima.LVX")
    file(SHA256 "${caso}" prima)
    lancia(stampa computo "${TMP}/Strada.LVX" --riferimento "${TMP}/Strada-prima.LVX" -o "${caso}" --sovrascrivi)
    controlla("rc EQUAL 1" "stampa su ${caso}: uscita ${rc}")
    file(SHA256 "${caso}" dopo)
    controlla("prima STREQUAL dopo" "stampa ha sostituito ${caso}")
endforeach()

# A missing job, a missing earlier version, a price list in place of a job: exit 1, no PDF.
lancia(genera-elenco "${TMP}/Prezzi.EPU" 60)
foreach(caso "computo;${TMP}/Manca.LVX" "computo;${TMP}/Strada.LVX;--riferimento;${TMP}/Manca.LVX"
             "computo;${TMP}/Prezzi.EPU" "computo;${TMP}/Strada.LVX;--riferimento;${TMP}/Prezzi.EPU")
    lancia(stampa ${caso} -o "${TMP}/mai.pdf")
    controlla("rc EQUAL 1" "stampa ${caso}: uscita ${rc}: ${err}")
    controlla("NOT EXISTS \"${TMP}/mai.pdf\" AND NOT EXISTS \"${TMP}/Manca.LVX\"" "stampa ${caso}: file creato")
endforeach()
controlla("err MATCHES \"non è un archivio di lavoro\"" "stampa con un elenco prezzi per riferimento: '${err}'")

# The price list, whole and in part, from a user's settings file that has no report layouts: they come
# from the default settings file.
file(WRITE "${TMP}/config/lvx/lvx.ini" "[Main]\n")
lancia(stampa elenco "${TMP}/Strada.LVX" -o "${TMP}/elenco.pdf")
controlla("rc EQUAL 0" "stampa elenco: ${rc}: ${err}")
pdf("${TMP}/elenco.pdf")
set(paginePiene ${pagine})
controlla("testo MATCHES \"ELENCO DEI PREZZI UNITARI\"" "stampa elenco: manca il titolo")
# One article, numbered from 1, for each item the bill uses.
execute_process(COMMAND sqlite3 "${TMP}/Strada.LVX" "SELECT COUNT(*) FROM (SELECT DISTINCT upper(Sezione), upper(Voce) FROM Computo)"
                OUTPUT_VARIABLE vociUsate OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCHALL "\n +[0-9]+ +\\[[^]]*\\]" articoli "${testo}") # "[" closed, or the list breaks
list(LENGTH articoli numeroArticoli)
controlla("numeroArticoli EQUAL vociUsate AND numeroArticoli GREATER 0" "stampa elenco: ${numeroArticoli} articoli per ${vociUsate} voci")
lancia(stampa elenco "${TMP}/Strada.LVX" --pagine 2 -o "${TMP}/elenco2.pdf")
controlla("rc EQUAL 0" "stampa elenco --pagine 2: ${rc}: ${err}")
pdf("${TMP}/elenco2.pdf")
controlla("pagine LESS paginePiene" "stampa elenco --pagine 2: ${pagine} pagine di ${paginePiene}")
controlla("testo MATCHES \"Pagina n. 2\" AND NOT testo MATCHES \"Pagina n. [13]\"" "stampa elenco --pagine 2: pagine sbagliate")
file(READ "${TMP}/config/lvx/lvx.ini" impostazioni)
controlla("impostazioni STREQUAL \"[Main]\n\"" "stampa elenco ha modificato il file delle impostazioni")
# The project cost summary: one page with its figures, from the job left as it was.
file(SHA256 "${TMP}/Strada.LVX" primaDellaSicurezza)
lancia(stampa qe "${TMP}/Strada.LVX" -o "${TMP}/sicurezza.pdf")
controlla("rc EQUAL 0" "stampa qe: ${rc}: ${err}")
pdf("${TMP}/sicurezza.pdf")
controlla("pagine EQUAL 1" "stampa qe: ${pagine} pagine")
controlla("testo MATCHES \"QUADRO ECONOMICO DELL'OPERA\" AND testo MATCHES \"IMPORTO DI CONTRATTO\"" "stampa qe: '${testo}'")
file(SHA256 "${TMP}/Strada.LVX" dopoLaSicurezza)
controlla("primaDellaSicurezza STREQUAL dopoLaSicurezza" "stampa qe ha modificato il lavoro")
# Its figures add up: with the works section (A) and the safety section (S) first in the job's list, the
# works are section A's amounts summed by group, each rounded to the cent, and without inputs (no
# charges, no discount) the contract amount is the works plus the safety costs.
file(COPY_FILE "${TMP}/Strada.LVX" "${TMP}/Ordinata.LVX")
execute_process(COMMAND sqlite3 "${TMP}/Ordinata.LVX" "UPDATE Sezioni SET ID = ID - 10 WHERE Sezione IN ('A', 'S')"
                RESULT_VARIABLE rc)
controlla("rc EQUAL 0" "sqlite3: sezioni non riordinate")
foreach(sezione A S)
    execute_process(COMMAND sqlite3 "${TMP}/Ordinata.LVX"
                            "SELECT SUM(CASE WHEN m >= 0 THEN (m + 5) / 10 ELSE (m - 5) / 10 END) FROM (SELECT CAST(ROUND(SUM(Computo.Importo) * 1000) AS INTEGER) AS m FROM Computo LEFT JOIN EPU ON Computo.Voce = EPU.Voce AND Computo.Sezione = EPU.Sezione WHERE Computo.Sezione = '${sezione}' GROUP BY EPU.Gruppo)"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE centesimi${sezione} OUTPUT_STRIP_TRAILING_WHITESPACE)
    controlla("rc EQUAL 0 AND centesimi${sezione} GREATER 0" "sqlite3: sezione ${sezione}: ${rc} '${centesimi${sezione}}'")
endforeach()
math(EXPR centesimiContratto "${centesimiA} + ${centesimiS}")
lancia(stampa qe "${TMP}/Ordinata.LVX" -o "${TMP}/ordinata.pdf")
controlla("rc EQUAL 0" "stampa qe del lavoro riordinato: ${rc}: ${err}")
pdf("${TMP}/ordinata.pdf")
foreach(voce "IMPORTO LAVORI AL LORDO DI ONERI E MANODOPERA|${centesimiA}" "IMPORTO DI CONTRATTO|${centesimiContratto}")
    string(REPLACE "|" ";" voce "${voce}")
    list(GET voce 0 titolo)
    list(GET voce 1 atteso)
    string(REGEX MATCH "${titolo} +([0-9.]+,[0-9][0-9])" riga "${testo}")
    string(REGEX REPLACE "[^0-9]" "" cifre "${CMAKE_MATCH_1}")
    controlla("cifre STREQUAL atteso" "stampa qe: ${titolo} '${CMAKE_MATCH_1}', attesi ${atteso} centesimi")
endforeach()
lancia(stampa qe "${TMP}/Strada.LVX" --pagine 1 -o "${TMP}/mai.pdf")
controlla("rc EQUAL 2 AND NOT EXISTS \"${TMP}/mai.pdf\"" "stampa qe --pagine: ${rc}: ${err}")
lancia(stampa elenco "${TMP}/Manca.LVX" -o "${TMP}/mai.pdf")
controlla("rc EQUAL 1 AND NOT EXISTS \"${TMP}/mai.pdf\"" "stampa elenco di un lavoro mancante: ${rc}: ${err}")
file(REMOVE_RECURSE "${TMP}")
