# "lvx-cli stampa libretto|valutazione|registro|sal|conto-finale" as a user runs them, the PDFs checked with qpdf and poppler:
# cmake -DCLI=<lvx-cli> -DTMP=<folder> -P test_documenti.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}/config")

include(${CMAKE_CURRENT_LIST_DIR}/ComuneStampa.cmake)

lancia(genera-contabilita "${TMP}/Contratto.LVX" 300 3)
controlla("rc EQUAL 0" "genera-contabilita: ${rc}: ${err}")
string(REGEX MATCH "Libretti: ([0-9]+)" trovato "${out}")
set(ultimo "${CMAKE_MATCH_1}")
file(SHA256 "${TMP}/Contratto.LVX" prima)

# The last book by default, read-only: the job is not touched.
lancia(stampa libretto "${TMP}/Contratto.LVX" -o "${TMP}/libretto.pdf")
controlla("rc EQUAL 0" "stampa libretto: ${rc}: ${err}")
controlla("out MATCHES \"Libretto: ${ultimo}\n\"" "stampa libretto: '${out}' non è il libretto ${ultimo}")
pdf("${TMP}/libretto.pdf")
controlla("testo MATCHES \"LIBRETTO DELLE MISURE\"" "stampa libretto: manca il titolo")
controlla("testo MATCHES \"LIBRETTO DELLE MISURE S.A.L. ${ultimo}\"" "stampa libretto: manca il titolo delle pagine")
controlla("testo MATCHES \"Pagina n. 1\"" "stampa libretto: manca la prima pagina numerata")
controlla("testo MATCHES \"RIBASSO AGGIUDICAZIONE\"" "stampa libretto: manca il riepilogo del contratto")
controlla("testo MATCHES \"per lavori a tutto il [0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]\"" "stampa libretto: manca la data di stampa")
file(SHA256 "${TMP}/Contratto.LVX" dopo)
controlla("prima STREQUAL dopo" "stampa libretto senza --timbra ha modificato il lavoro")

# Another book, stamped on request.
lancia(stampa libretto "${TMP}/Contratto.LVX" --sal 1 --timbra -o "${TMP}/libretto1.pdf")
controlla("rc EQUAL 0" "stampa libretto --sal 1 --timbra: ${rc}: ${err}")
controlla("out MATCHES \"Libretto: 1\n\"" "stampa libretto --sal 1: '${out}'")
pdf("${TMP}/libretto1.pdf")
execute_process(COMMAND sqlite3 "${TMP}/Contratto.LVX"
                        "SELECT count(*), count(\"Data stampa\"), min(\"Pagina libretto\") FROM \"Libretto delle misure\" WHERE Libretto = 1"
                RESULT_VARIABLE rc OUTPUT_VARIABLE timbri OUTPUT_STRIP_TRAILING_WHITESPACE)
controlla("rc EQUAL 0" "sqlite3: ${rc}")
string(REPLACE "|" ";" timbri "${timbri}")
list(GET timbri 0 misure)
list(GET timbri 1 timbrate)
list(GET timbri 2 primaPagina)
controlla("misure EQUAL timbrate AND primaPagina EQUAL 1" "stampa libretto --timbra: timbri '${timbri}'")

# Errors: a book that does not exist, a missing output, an existing file without --sovrascrivi.
lancia(stampa libretto "${TMP}/Contratto.LVX" --sal 999 -o "${TMP}/nessuno.pdf")
controlla("rc EQUAL 1 AND NOT EXISTS \"${TMP}/nessuno.pdf\"" "stampa libretto --sal 999: ${rc}")
controlla("err MATCHES \"Il libretto n. 999 non esiste\"" "stampa libretto --sal 999: '${err}'")
lancia(stampa libretto "${TMP}/Contratto.LVX")
controlla("rc EQUAL 2" "stampa libretto senza -o: ${rc}")
lancia(stampa libretto "${TMP}/Contratto.LVX" -o "${TMP}/libretto.pdf")
controlla("rc EQUAL 1" "stampa libretto su un PDF esistente: ${rc}")

# The lump-sum valuation of the last book: the aliquot page and its total.
lancia(stampa valutazione "${TMP}/Contratto.LVX" -o "${TMP}/valutazione.pdf")
controlla("rc EQUAL 0" "stampa valutazione: ${rc}: ${err}")
pdf("${TMP}/valutazione.pdf")
controlla("testo MATCHES \"DETERMINAZIONE ALIQUOTE LAVORAZIONI ESEGUITE\"" "stampa valutazione: manca il titolo")
controlla("testo MATCHES \"100,00000\"" "stampa valutazione: manca il totale del contratto")
lancia(stampa valutazione "${TMP}/Contratto.LVX" --timbra -o "${TMP}/valutazione2.pdf")
controlla("rc EQUAL 2" "stampa valutazione --timbra: ${rc}")
file(SHA256 "${TMP}/Contratto.LVX" ancora)
lancia(stampa valutazione "${TMP}/Contratto.LVX" --sal 1 -o "${TMP}/valutazione1.pdf")
controlla("rc EQUAL 0" "stampa valutazione --sal 1: ${rc}: ${err}")
file(SHA256 "${TMP}/Contratto.LVX" dopoValutazione)
controlla("ancora STREQUAL dopoValutazione" "stampa valutazione ha modificato il lavoro")

# The register of the last statement, read-only: its total to date is the statement's "SOMMANO".
lancia(stampa registro "${TMP}/Contratto.LVX" -o "${TMP}/registro.pdf")
controlla("rc EQUAL 0" "stampa registro: ${rc}: ${err}")
controlla("out MATCHES \"Registro: ${ultimo}\n\"" "stampa registro: '${out}' non è il registro ${ultimo}")
pdf("${TMP}/registro.pdf")
controlla("testo MATCHES \"REGISTRO DI CONTABILITA' S.A.L. N. ${ultimo}\"" "stampa registro: manca il titolo delle pagine")
string(REGEX MATCH "A TUTTO IL [0-9/]+ euro +([0-9.,]+)" trovato "${testo}")
set(registroAData "${CMAKE_MATCH_1}")
controlla("NOT registroAData STREQUAL \"\"" "stampa registro: manca il totale a tutto il S.A.L.")
lancia(stampa sal "${TMP}/Contratto.LVX" -o "${TMP}/sal.pdf")
controlla("rc EQUAL 0" "stampa sal: ${rc}: ${err}")
pdf("${TMP}/sal.pdf")
controlla("testo MATCHES \"STATO AVANZAMENTO LAVORI N. ${ultimo}\"" "stampa sal: manca il titolo")
string(REGEX MATCH "SOMMANO PER LAVORI A MISURA +euro +([0-9.,]+)" trovato "${testo}")
controlla("CMAKE_MATCH_1 STREQUAL registroAData" "stampa sal: SOMMANO '${CMAKE_MATCH_1}', registro '${registroAData}'")
lancia(stampa conto-finale "${TMP}/Contratto.LVX" -o "${TMP}/conto-finale.pdf")
controlla("rc EQUAL 0" "stampa conto-finale: ${rc}: ${err}")
pdf("${TMP}/conto-finale.pdf")
controlla("testo MATCHES \"STATO FINALE DEI LAVORI\"" "stampa conto-finale: manca il titolo")
controlla("testo MATCHES \"Resta un residuo di\"" "stampa conto-finale: manca il residuo")
lancia(stampa sal "${TMP}/Contratto.LVX" --timbra -o "${TMP}/sal2.pdf")
controlla("rc EQUAL 2" "stampa sal --timbra: ${rc}")
file(SHA256 "${TMP}/Contratto.LVX" dopoStati)
controlla("ancora STREQUAL dopoStati" "stampa registro, sal o conto-finale ha modificato il lavoro")

# The register of statement 2 with --timbra numbers its entries 1..n.
lancia(stampa registro "${TMP}/Contratto.LVX" --sal 2 --timbra -o "${TMP}/registro2.pdf")
controlla("rc EQUAL 0" "stampa registro --sal 2 --timbra: ${rc}: ${err}")
execute_process(COMMAND sqlite3 "${TMP}/Contratto.LVX"
                        "SELECT count(*), count(\"Numero cont\"), CAST(min(\"Numero cont\") AS INTEGER), CAST(max(\"Numero cont\") AS INTEGER) FROM \"Libretto delle misure\" WHERE Libretto = 2"
                RESULT_VARIABLE rc OUTPUT_VARIABLE numeri OUTPUT_STRIP_TRAILING_WHITESPACE)
controlla("rc EQUAL 0" "sqlite3: ${rc}")
string(REPLACE "|" ";" numeri "${numeri}")
list(GET numeri 0 misure)
list(GET numeri 1 numerate)
list(GET numeri 2 primo)
list(GET numeri 3 ultimoNumero)
controlla("misure EQUAL numerate AND primo EQUAL 1 AND ultimoNumero EQUAL misure"
          "stampa registro --timbra: numeri '${numeri}'")

# Certificate 1 as it was issued: its stored amounts and the amount due in words; the rows the books
# would change are named. A certificate never issued is refused.
set(importi "PER LAVORI A MISURA\t1.240,76\t\r\n")
foreach(riga RANGE 2 20)
    string(APPEND importi "\t\t\r\n")
endforeach()
string(APPEND importi "Tot. a credito dell'impresa\t\t1.234,56\r\n")
file(WRITE "${TMP}/importi.txt" "${importi}")
execute_process(COMMAND sqlite3 "${TMP}/Contratto.LVX"
                        "INSERT INTO \"Stampa Certificati\" (Certificato, Data, Rata, Importi, \"Importo certificato\") VALUES (1, '2026-01-31', 'prima', CAST(readfile('${TMP}/importi.txt') AS TEXT), 1234.56)"
                RESULT_VARIABLE rc ERROR_VARIABLE errore)
controlla("rc EQUAL 0" "sqlite3: ${rc}: ${errore}")
file(SHA256 "${TMP}/Contratto.LVX" primaCertificato)
lancia(stampa certificato "${TMP}/Contratto.LVX" --sal 1 -o "${TMP}/certificato.pdf")
controlla("rc EQUAL 0" "stampa certificato: ${rc}: ${err}")
controlla("out MATCHES \"Certificato: 1\n\"" "stampa certificato: '${out}'")
controlla("err MATCHES \"cambierebbero le righe 1, \"" "stampa certificato: '${err}' non nomina le righe cambiate")
pdf("${TMP}/certificato.pdf")
controlla("testo MATCHES \"CERTIFICATO DI PAGAMENTO\"" "stampa certificato: manca il titolo")
controlla("testo MATCHES \"milleduecentotrentaquattro / 56\"" "stampa certificato: manca l'importo in lettere")
controlla("pagine EQUAL 1" "stampa certificato: ${pagine} pagine")
lancia(stampa certificato "${TMP}/Contratto.LVX" --sal 2 -o "${TMP}/certificato2.pdf")
controlla("rc EQUAL 1 AND NOT EXISTS \"${TMP}/certificato2.pdf\"" "stampa certificato --sal 2: ${rc}")
controlla("err MATCHES \"non è stato emesso\"" "stampa certificato --sal 2: '${err}'")
file(SHA256 "${TMP}/Contratto.LVX" dopoCertificato)
controlla("primaCertificato STREQUAL dopoCertificato" "stampa certificato ha modificato il lavoro")
