# The include-rule check on small planted trees:
#   cmake -DCONTROLLO=<ControlloLivelli.cmake> -DTMP=<folder> -P test_livelli.cmake
# Each case writes one tree and says whether the check must accept it, and what its message must name.

# albero(<name> <file> <text> [<file> <text> ...]): a fresh tree of source files.
function(albero nome)
    file(REMOVE_RECURSE "${TMP}/${nome}")
    set(file "")
    foreach(voce IN LISTS ARGN)
        if(file STREQUAL "")
            set(file "${voce}")
        else()
            file(WRITE "${TMP}/${nome}/${file}" "${voce}\n")
            set(file "")
        endif()
    endforeach()
endfunction()

function(verifica nome atteso frammento)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSORGENTI=${TMP}/${nome} -P ${CONTROLLO}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(atteso STREQUAL "accetta" AND NOT rc EQUAL 0)
        message(FATAL_ERROR "${nome}: rifiutato a torto:\n${err}")
    endif()
    if(atteso STREQUAL "rifiuta")
        if(rc EQUAL 0)
            message(FATAL_ERROR "${nome}: accettato a torto")
        endif()
        string(REPLACE "\n" " " err "${err}")
        string(REGEX REPLACE " +" " " err "${err}")
        string(FIND "${err}" "${frammento}" pos)
        if(pos LESS 0)
            message(FATAL_ERROR "${nome}: il messaggio non nomina '${frammento}':\n${err}")
        endif()
    endif()
endfunction()

# Downward includes, a window including its own core and a lower layer's window: all allowed.
albero(buono
    "base/Errore.h" "#pragma once"
    "archive/Archivio.h" "#include \"base/Errore.h\""
    "input/windows/Griglia.h" "#include <QWidget>"
    "state/Stato.h" "#include \"archive/Archivio.h\""
    "pricelist/Voci.h" "#include \"state/Stato.h\""
    "pricelist/windows/Finestra.h" "#include \"pricelist/Voci.h\"\n#include \"input/windows/Griglia.h\"\n#include <QWidget>"
    "app/main.cpp" "#include \"shell/windows/Principale.h\"")
verifica(buono accetta "")

albero(verso_alto "archive/Archivio.cpp" "#include \"shell/GestioneLavori.h\"")
verifica(verso_alto rifiuta "archive/Archivio.cpp: include \"shell/GestioneLavori.h\"")

albero(stampa_su_stato "print/Anteprima.cpp" "  #  include \"state/StatoProgramma.h\"")
verifica(stampa_su_stato rifiuta "print/Anteprima.cpp")

albero(nucleo_con_finestra "pricelist/Voci.cpp" "#include \"input/windows/Griglia.h\"")
verifica(nucleo_con_finestra rifiuta "il nucleo include la finestra")

albero(nucleo_grafico "input/Numeri.cpp" "#include <QPainter>")
verifica(nucleo_grafico rifiuta "intestazioni grafiche")

albero(cartella_ignota "varie/X.cpp" "#include \"base/Errore.h\"")
verifica(cartella_ignota rifiuta "non è un livello noto")
