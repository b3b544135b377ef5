# `cpack -G DEB` in the build folder makes korvitane_<version>_<arch>.deb from the install target.
set(CPACK_PACKAGE_NAME korvitane)
set(CPACK_PACKAGE_VENDOR "Korvitane")
set(CPACK_PACKAGE_CONTACT "Korvitane developers <korvitane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mandelbrot explorer in the manner of a small retro computer")
set(CPACK_PACKAGE_DESCRIPTION "Korvitane computes and shows the Mandelbrot set in windows over a \
simulated video memory, saves its pictures and parameters, and renders and converts pictures on the \
command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Staged through DESTDIR, so that the install step leaves the system's MIME and desktop databases to
# the package manager's triggers instead of shipping caches of its own.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so not found by the library scan: the X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
include(CPack)
