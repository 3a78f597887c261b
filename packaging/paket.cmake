# Installation and the Debian package (scripts/package):
#   /usr/bin/pedivo
#   /usr/share/pedivo/yardim/        help texts (the help window reads them from here)
#   /usr/share/applications/pedivo.desktop, the icon in the hicolor theme,
#   /usr/share/metainfo/tr.com.vexalo.pedivo.metainfo.xml, /usr/share/man/man1/pedivo.1.gz
# Included from the top-level CMakeLists.txt.

include(GNUInstallDirs)

# `install` (and so CPack) takes what is built; it does not build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(PEDIVO_PAKET_KLASORU ${CMAKE_SOURCE_DIR}/packaging)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/yardim/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pedivo/yardim
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PEDIVO_PAKET_KLASORU}/pedivo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PEDIVO_PAKET_KLASORU}/pedivo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

string(TIMESTAMP PEDIVO_SURUM_TARIHI "%Y-%m-%d" UTC)
configure_file(${PEDIVO_PAKET_KLASORU}/tr.com.vexalo.pedivo.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/tr.com.vexalo.pedivo.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tr.com.vexalo.pedivo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, compressed as Debian keeps them.
find_program(PEDIVO_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/pedivo.1.gz
  COMMAND ${PEDIVO_GZIP} -9 -n -c ${PEDIVO_PAKET_KLASORU}/pedivo.1 > ${CMAKE_BINARY_DIR}/packaging/pedivo.1.gz
  DEPENDS ${PEDIVO_PAKET_KLASORU}/pedivo.1
  VERBATIM)
add_custom_target(pedivo_kilavuz ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/pedivo.1.gz)
add_dependencies(pedivo pedivo_kilavuz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/pedivo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PEDIVO_PAKET_KLASORU}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- CPack: pedivo_<version>_amd64.deb --------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pedivo)
set(CPACK_PACKAGE_VENDOR "Vexalo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vexalo Pedivo: paediatric practice management")
set(CPACK_PACKAGE_CONTACT "Vexalo <destek@vexalo.com.tr>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vexalo.com.tr/pedivo/")
set(CPACK_PACKAGE_DESCRIPTION "The desktop program of a paediatrician's practice: patient register, the front desk's
daily board, examinations with prescriptions, laboratory tests and vaccination cards,
growth percentile charts, patient accounts, the daily cash book, printed reports and
backups. Its screens, messages and data are in Turkish.")
# The libraries the program links come from dpkg-shlibdeps; these are loaded at run time
# (Qt's platform, SQL and TLS plugins, fonts, Qt's own Turkish texts).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6svg6, libssl3, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, pkexec | policykit-1, xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paket)
include(CPack)
