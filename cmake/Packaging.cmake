# Packages of what `cmake --install` puts in place: a Debian package for a parent to install with
# apt (the program in /usr/bin, its content in /usr/share/orvel/content, a menu entry and an icon)
# and a tarball of the same tree.
#   cpack --config build/release/CPackConfig.cmake -G DEB   ->  orvel_<version>_<arch>.deb
set(CPACK_PACKAGE_NAME orvel)
set(CPACK_PACKAGE_VENDOR "Orvel")
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A play app for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "Six animal figures ride a toy train between play places. Children drag them out, seat, dress and feed them and play with the toys of each place. There is no text, no score and no way to fail.")
set(CPACK_PACKAGE_CONTACT "Orvel developers <orvel@localhost>")
set(CPACK_GENERATOR "TGZ;DEB")
# A parent's copy needs no debugging symbols.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; the fonts are opened by file at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/orvel")
include(CPack)
