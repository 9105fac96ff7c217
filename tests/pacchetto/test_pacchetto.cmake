# The Debian package as a user gets it: made by CPack from the build, its file list, its control fields,
# the desktop entry, the MIME types and the manual pages checked by the tools the desktop uses, and the
# command-line program run from the unpacked package.
# cmake -DBUILD=<build folder> -DVERSIONE=<version> -DCPACK=<cpack> -DTMP=<folder> -P test_pacchetto.cmake
file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}")

macro(controlla condizione messaggio)
    cmake_language(EVAL CODE "if(NOT (${condizione}))\n message(FATAL_ERROR [=[${messaggio}]=])\nendif()")
endmacro()

execute_process(COMMAND ${CPACK} -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${TMP}/cpack"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
controlla("rc EQUAL 0" "cpack: ${rc}: ${out}${err}")
file(GLOB pacchetti "${TMP}/cpack/*.deb")
list(LENGTH pacchetti quanti)
controlla("quanti EQUAL 1" "cpack: pacchetti '${pacchetti}'")
list(GET pacchetti 0 deb)
get_filename_component(nome "${deb}" NAME)
string(REGEX MATCH "^lvx_${VERSIONE}_[a-z0-9]+[.]deb$" nomeGiusto "${nome}")
controlla("nomeGiusto" "nome del pacchetto: ${nome}")

# The files: the two programs, the desktop entry, the MIME types, the icon in two sizes, the manual
# pages; nothing else (nothing of the build tree).
execute_process(COMMAND dpkg-deb -c "${deb}" RESULT_VARIABLE rc OUTPUT_VARIABLE elenco)
controlla("rc EQUAL 0" "dpkg-deb -c: ${rc}")
string(REGEX MATCHALL "\\./[^\n]*[^/\n]\n" voci "${elenco}")
set(file "")
foreach(voce IN LISTS voci)
    string(STRIP "${voce}" voce)
    list(APPEND file "${voce}")
endforeach()
list(SORT file)
set(attesi ./usr/bin/lvx ./usr/bin/lvx-cli ./usr/share/applications/lvx.desktop
           ./usr/share/icons/hicolor/256x256/apps/lvx.png ./usr/share/icons/hicolor/scalable/apps/lvx.svg
           ./usr/share/man/man1/lvx-cli.1 ./usr/share/man/man1/lvx.1 ./usr/share/mime/packages/lvx.xml)
list(SORT attesi)
controlla("file STREQUAL attesi" "file del pacchetto:\n${elenco}")

# The control fields: the libraries found in the binaries beside what the program loads at run time.
foreach(campo Package Version Maintainer Depends Description)
    execute_process(COMMAND dpkg-deb -f "${deb}" ${campo} OUTPUT_VARIABLE valore OUTPUT_STRIP_TRAILING_WHITESPACE)
    controlla("NOT valore STREQUAL \"\"" "campo ${campo} vuoto")
    set(controllo_${campo} "${valore}")
endforeach()
controlla("controllo_Version STREQUAL VERSIONE" "Version: ${controllo_Version}")
foreach(dipendenza libqt6core6 libqt6widgets6 libqt6network6 libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n
                   fonts-liberation)
    controlla("controllo_Depends MATCHES \"(^|, )${dipendenza}( |,|$)\"" "Depends senza ${dipendenza}: ${controllo_Depends}")
endforeach()
controlla("controllo_Description MATCHES \"Computo metrico estimativo\"" "Description: ${controllo_Description}")

# Unpacked into a scratch root, the command-line program runs and tells its version.
execute_process(COMMAND dpkg-deb -x "${deb}" "${TMP}/radice" RESULT_VARIABLE rc)
controlla("rc EQUAL 0" "dpkg-deb -x: ${rc}")
execute_process(COMMAND "${TMP}/radice/usr/bin/lvx-cli" --version RESULT_VARIABLE rc OUTPUT_VARIABLE versione)
controlla("rc EQUAL 0 AND versione STREQUAL \"lvx-cli ${VERSIONE}\n\"" "lvx-cli --version: ${rc}: '${versione}'")

# The desktop entry and the MIME types as the desktop reads them.
execute_process(COMMAND desktop-file-validate "${TMP}/radice/usr/share/applications/lvx.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
controlla("rc EQUAL 0 AND out STREQUAL \"\"" "desktop-file-validate: ${rc}: ${out}${err}")
file(READ "${TMP}/radice/usr/share/applications/lvx.desktop" voce)
controlla("voce MATCHES \"\nExec=lvx %f\n\" AND voce MATCHES \"application/x-lvx-lavoro;application/x-lvx-elenco;\""
          "lvx.desktop: ${voce}")
execute_process(COMMAND xmllint --noout "${TMP}/radice/usr/share/mime/packages/lvx.xml" RESULT_VARIABLE rc ERROR_VARIABLE err)
controlla("rc EQUAL 0" "xmllint: ${rc}: ${err}")
file(MAKE_DIRECTORY "${TMP}/mime/packages")
file(COPY "${TMP}/radice/usr/share/mime/packages/lvx.xml" DESTINATION "${TMP}/mime/packages")
# The scratch folder stands for a data folder of the desktop, so the tool has nothing to warn about.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${TMP} update-mime-database "${TMP}/mime"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
controlla("rc EQUAL 0 AND err STREQUAL \"\"" "update-mime-database: ${rc}: ${out}${err}")
file(READ "${TMP}/mime/globs2" globs)
foreach(glob "application/x-lvx-lavoro:*.LVX" "application/x-lvx-lavoro:*.lvx" "application/x-lvx-elenco:*.EPU"
             "application/x-lvx-elenco:*.epu")
    string(FIND "${globs}" "${glob}" posizione)
    controlla("posizione GREATER -1" "globs2 senza ${glob}:\n${globs}")
endforeach()

# The manual pages: well formed for groff, with the version.
foreach(pagina lvx.1 lvx-cli.1)
    set(percorso "${TMP}/radice/usr/share/man/man1/${pagina}")
    execute_process(COMMAND groff -man -Tutf8 -ww -z "${percorso}" RESULT_VARIABLE rc ERROR_VARIABLE err)
    controlla("rc EQUAL 0 AND err STREQUAL \"\"" "groff ${pagina}: ${rc}: ${err}")
    file(READ "${percorso}" testo)
    string(FIND "${testo}" "\"LVX ${VERSIONE}\"" posizione)
    controlla("posizione GREATER -1" "${pagina} senza la versione")
endforeach()
file(READ "${TMP}/radice/usr/share/man/man1/lvx-cli.1" manuale)
foreach(voce "nuovo " "info " "cerca " "importa " "genera\\-elenco " "genera\\-lavoro " "genera\\-contabilita "
             "genera\\-listino" "stampa computo " "stampa elenco " "stampa confronto " "stampa qe " "stampa libretto "
             "stampa valutazione " "stampa registro " "stampa sal " "stampa conto\\-finale " "stampa riepilogo "
             "stampa sommario " "stampa certificato " "\\-\\-version" "\\-\\-sovrascrivi" "STATO D'USCITA")
    string(FIND "${manuale}" "${voce}" posizione)
    string(REPLACE "\\" "" leggibile "${voce}")
    controlla("posizione GREATER -1" "lvx-cli.1 senza ${leggibile}")
endforeach()
