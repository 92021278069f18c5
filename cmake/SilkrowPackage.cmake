# The Debian package (cpack --preset deb, from the release build). Its run-time dependencies are
# read off the programs by dpkg-shlibdeps; the toolkit's plugins that the programs load (the X11
# platform, the SVG icon engine, the sound back ends) come with the libraries found that way.
set(CPACK_PACKAGE_NAME "silkrow")
set(CPACK_PACKAGE_VENDOR "Kav Technologies")
set(CPACK_PACKAGE_CONTACT "Silkrow maintainers <maintainers@silkrow.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Patience games of the Spider family")
set(CPACK_PACKAGE_DESCRIPTION "Silkrow offers 62 patience games of the Spider family: Spider in its one-, two- and \
four-suit forms, Scorpion, Spiderette, Simple Simon, fan and Klondike-style spiders, free-cell spiders and many \
games of its own. A game number fixes the deal, so every game can be replayed, shared and compared.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${SILKROW_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Pictures of more formats for a custom background.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")

include(CPack)
