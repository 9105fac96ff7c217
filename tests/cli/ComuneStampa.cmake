# What the print commands' tests share: the checks, the command run with the test's own settings and
# data folders (never the user's), and a written PDF read back. Included by test_stampa.cmake and
# test_documenti.cmake.

macro(controlla condizione messaggio)
    cmake_language(EVAL CODE "if(NOT (${condizione}))\n message(FATAL_ERROR [=[${messaggio}]=])\nendif()")
endmacro()

# The settings file and the data folder are the test's own, never the user's.
function(lancia)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${TMP}/config XDG_DATA_HOME=${TMP}/dati
                            "${CLI}" ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# pdf(FILE): a PDF qpdf finds sound; its text (pdftotext, layout kept) and page count in testo and pagine.
function(pdf file)
    controlla("EXISTS \"${file}\"" "${file} non scritto")
    execute_process(COMMAND qpdf --check "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE controllo ERROR_VARIABLE controllo)
    controlla("rc EQUAL 0" "qpdf --check ${file}: ${rc}: ${controllo}")
    execute_process(COMMAND pdftotext -layout "${file}" - RESULT_VARIABLE rc OUTPUT_VARIABLE testo)
    controlla("rc EQUAL 0" "pdftotext ${file}: ${rc}")
    execute_process(COMMAND pdfinfo "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE info)
    controlla("rc EQUAL 0" "pdfinfo ${file}: ${rc}")
    string(REGEX MATCH "\nPages: +([0-9]+)" trovato "${info}")
    set(testo "${testo}" PARENT_SCOPE)
    set(pagine "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
