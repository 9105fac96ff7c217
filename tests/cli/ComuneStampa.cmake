# What the print commands' tests share: the checks, the command run with the test's own settings and
# data folders (never the user's), and a written PDF read back. Included by test_stampa.cmake and
# test_documenti.cmake.

include(${CMAKE_CURRENT_LIST_DIR}/Comune.cmake)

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
