# Checks the include rules of src/ (see "Layers and link rules" in the README):
# - the layers, bottom to top, are the folders listed in LVX_LIVELLI; a file includes only from its own
#   folder and the folders below it, never from a folder above;
# - a folder's windows/ belong to the windows library: a core file includes no windows/ header at all,
#   and no Qt Gui, Widgets or PrintSupport header;
# - src/app is the program's main and may include anything.
# Used at configure time by src/CMakeLists.txt, and in script mode by the test of the check itself:
#   cmake -DSORGENTI=<a src folder> -P ControlloLivelli.cmake
# Fails with FATAL_ERROR listing every offending include.

set(LVX_LIVELLI base archive input print state pricelist quantities accounting documents shell app)

function(lvx_controlla_livelli sorgenti)
    file(GLOB_RECURSE files RELATIVE ${sorgenti} ${sorgenti}/*.cpp ${sorgenti}/*.h)
    set(violazioni "")
    foreach(rel ${files})
        string(REGEX MATCH "^[^/]+" cartella "${rel}")
        list(FIND LVX_LIVELLI "${cartella}" livello)
        if(livello LESS 0)
            string(APPEND violazioni "\n  ${rel}: la cartella '${cartella}' non è un livello noto (${LVX_LIVELLI})")
            continue()
        endif()
        if(cartella STREQUAL "app")
            continue()
        endif()
        set(finestra FALSE)
        if(rel MATCHES "^[^/]+/windows/")
            set(finestra TRUE)
        endif()
        file(STRINGS ${sorgenti}/${rel} righe REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(riga ${righe})
            if(NOT finestra AND riga MATCHES "#[ \t]*include[ \t]*<(QtGui|QtWidgets|QtPrintSupport|QWidget|QPainter|QApplication|QGuiApplication|QFont|QColor|QImage|QPixmap|QPrinter|QMessageBox)[/>]")
                string(APPEND violazioni "\n  ${rel}: il nucleo (lvx_core) non può includere intestazioni grafiche: ${riga}")
                continue()
            endif()
            if(NOT riga MATCHES "#[ \t]*include[ \t]*\"([^\"/]+)/([^\"]*)\"")
                continue()
            endif()
            set(incluso "${CMAKE_MATCH_1}")
            set(resto "${CMAKE_MATCH_2}")
            list(FIND LVX_LIVELLI "${incluso}" livelloIncluso)
            if(livelloIncluso LESS 0)
                continue() # not one of ours (the generated metric tables, a Qt private header, ...)
            endif()
            if(livelloIncluso GREATER livello)
                string(APPEND violazioni "\n  ${rel}: include \"${incluso}/${resto}\", un livello superiore a '${cartella}'")
            elseif(NOT finestra AND resto MATCHES "^windows/")
                string(APPEND violazioni "\n  ${rel}: il nucleo include la finestra \"${incluso}/${resto}\"")
            endif()
        endforeach()
    endforeach()
    if(violazioni)
        list(JOIN LVX_LIVELLI " < " ordine)
        message(FATAL_ERROR "Inclusioni contrarie ai livelli (${ordine}):${violazioni}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED SORGENTI)
    lvx_controlla_livelli(${SORGENTI})
endif()
