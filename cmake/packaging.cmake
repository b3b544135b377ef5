# `scripts/package` makes korvitane_<version>_<arch>.deb (component "program") and
# libkorvi-dev_<version>_<arch>.deb (component "dev", the runtime for writing programs) from the
# install target with cpack; cpack sets every time stamp in the packages to SOURCE_DATE_EPOCH.
set(CPACK_PACKAGE_NAME korvitane)
set(CPACK_PACKAGE_VENDOR "Korvitane")
# No person: the project's own address, in a reserved domain until the project has one of its own.
set(CPACK_PACKAGE_CONTACT "Korvitane developers <korvitane@korvitane.invalid>")
# Each package's description: its synopsis line, then the text. (No CPACK_PACKAGE_DESCRIPTION_SUMMARY:
# cpack would put that one synopsis before both.)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Mandelbrot explorer in the manner of a small retro computer
Korvitane computes and shows the Mandelbrot set in windows over a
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
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so not found by the library scan: the X11 platform plugin.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program dev)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME korvitane)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkorvi-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The programs' resources (fonts, sound) are in the program's package; the headers name these.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "korvitane (= ${PROJECT_VERSION}), qt6-base-dev, libutf8proc-dev, libpng-dev, \
libsndfile1-dev, libpulse-dev, libxcb1-dev, pkgconf | pkg-config")
set(CPACK_DEBIAN_DEV_DESCRIPTION "runtime of Korvitane for writing programs
The library that Korvitane is written on: eight numbered graphic windows
over one simulated video memory, a text layer drawn with bitmap fonts,
line input and forms, event queues for mouse, keys, menus and opened
files, drawing, and run-length and LZW compressed picture files.

This package holds the headers, the static libraries with the toolkit
backend and with the headless one, a CMake package (find_package(Korvi))
and pkg-config files (korvi-qt, korvi-headless).")
include(CPack)
