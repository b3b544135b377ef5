# `scripts/package` makes korvitane_<version>_<arch>.deb from the install target with cpack; cpack
# sets every time stamp in the package to SOURCE_DATE_EPOCH when it is set.
set(CPACK_PACKAGE_NAME korvitane)
set(CPACK_PACKAGE_VENDOR "Korvitane")
# No person: the project's own address, in a reserved domain until the project has one of its own.
set(CPACK_PACKAGE_CONTACT "Korvitane developers <korvitane@korvitane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mandelbrot explorer in the manner of a small retro computer")
set(CPACK_PACKAGE_DESCRIPTION "Korvitane computes and shows the Mandelbrot set in windows over a
simulated video memory, with bitmap fonts, a German text window and
compressed picture files, in the manner of a small retro computer. A
region chosen with the mouse is computed again in more detail; sections,
depths and pictures are saved and opened again.

The package also holds korvitane-render, which computes pictures as PNG
or .gr files without a display, korvitane-gr2png, which converts .gr
pictures to PNG, and a thumbnailer that shows both file types in file
managers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Staged through DESTDIR, so that the install step leaves the system's MIME and desktop databases to
# the package manager's triggers instead of shipping caches of its own.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so not found by the library scan: the X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
include(CPack)
