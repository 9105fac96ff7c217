# Installation and the Debian package: the two programs, the desktop entry, the icon, the MIME types of
# the two archives, the manual pages. "./build.sh pacchetto" makes the .deb with CPack.
include(GNUInstallDirs)

set(LVX_LINUX ${PROJECT_SOURCE_DIR}/resources/linux)
set(LVX_MANUALI ${PROJECT_BINARY_DIR}/manuali)
# The manual pages carry the version set once by project().
set(LVX_VERSIONE ${PROJECT_VERSION})
foreach(pagina lvx.1 lvx-cli.1)
    configure_file(${LVX_LINUX}/${pagina} ${LVX_MANUALI}/${pagina} @ONLY)
endforeach()

install(TARGETS lvx lvx-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${LVX_LINUX}/lvx.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LVX_LINUX}/lvx-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME lvx.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/lvx.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${LVX_LINUX}/lvx.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${LVX_MANUALI}/lvx.1 ${LVX_MANUALI}/lvx-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(LVX_MANUTENTORE "Progetto LVX <manutenzione@lvx.example.org>" CACHE STRING
    "Chi mantiene il pacchetto Debian (nome e indirizzo)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lvx)
set(CPACK_PACKAGE_VENDOR "Progetto LVX")
set(CPACK_PACKAGE_CONTACT "${LVX_MANUTENTORE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Computo metrico estimativo e contabilità dei lavori pubblici")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "LVX prepara e tiene la contabilità di un'opera pubblica: elenchi prezzi unitari, computo metrico "
       "estimativo, dati del contratto d'appalto, libretti delle misure, registro di contabilità, stati "
       "d'avanzamento lavori, sommari, riepiloghi e certificati di pagamento, con anteprima, stampa ed "
       "esportazione in PDF. Il pacchetto contiene il programma con le finestre (lvx) e il suo compagno "
       "per la riga di comando (lvx-cli), che importa elenchi prezzi pubblicati e stampa in PDF senza finestre.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps; then what they load at run time: the SQLite
# driver and the SVG plugins of Qt, the Italian translations of Qt's dialogs, the fonts of the reports and
# of the PDFs, the colour profile of PDF/A.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core, icc-profiles-free")
set(CPACK_STRIP_FILES ON)
include(CPack)
