# Installation and the Debian package: programs and command-line tools in bin, read-only
# data in share/wordloom, desktop entries and icons where the freedesktop standards put them.
include(GNUInstallDirs)

install(TARGETS Loomcraft Weavecraft loomcraft-cli weavecraft-cli
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(WORDLOOM_DATA_FILES
  ${PROJECT_SOURCE_DIR}/data/longphrs.dat)
file(GLOB WORDLOOM_NOTICES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*NOTICE* ${PROJECT_SOURCE_DIR}/data/*LICENSE*)
foreach(file IN LISTS WORDLOOM_DATA_FILES WORDLOOM_NOTICES)
  if(EXISTS ${file})
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/wordloom)
  endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordloom/icons)

install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/loomcraft.desktop
              ${PROJECT_SOURCE_DIR}/data/desktop/weavecraft.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/loomcraft.svg ${PROJECT_SOURCE_DIR}/data/icons/weavecraft.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Wordloom developers <wordloom@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Article spinner (Wordloom) and article shuffler (Tipweaver)")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6, qt6-qpa-plugins, libenchant-2-2, hunspell-en-us, libmythes-1.2-0, mythes-en-us, wordnet-base, scowl, libssl3, libgmp10, libgmpxx4ldbl, fonts-liberation")
include(CPack)
