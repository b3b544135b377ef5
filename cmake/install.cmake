# Everything the install target puts in place, in two parts: the program (component "program": the
# four programs, the runtime's resources, the desktop integration, the documents) and the runtime for
# writing programs (component "dev": headers, libraries, CMake package, pkg-config files).

# ---- The program -------------------------------------------------------------------------------------
install(TARGETS korvitane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS korvitane-gr2png korvitane-render korvitane-thumbnailer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripping install also drops the sections that only name the compiler and its notes. (The loop's
# variable must not be called "program": the install script compares component names with quoted
# words that an old policy reads as variables.)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(korvi_stripped korvitane korvitane-gr2png korvitane-render korvitane-thumbnailer)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${korvi_stripped}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${KORVI_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1) # none when cross-compiling
install(FILES resources/korvitane.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(DIRECTORY ${KORVI_BUILD_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvi/resources)

# Opening *.korviparam files from the file manager: the desktop entry and the file type.
install(FILES resources/korvitane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${KORVI_BUILD_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES resources/korvitane-korviparam.xml resources/korvitane-gr.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${KORVI_BUILD_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licences of the code and of the fonts, and the history by version.
install(FILES packaging/copyright ${KORVI_BUILD_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvitane)
# A staged install (DESTDIR, as for the package) leaves the databases to the package manager.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(data \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    execute_process(COMMAND update-mime-database \"\${data}/mime\" OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND update-desktop-database \"\${data}/applications\" OUTPUT_QUIET ERROR_QUIET)
  endif()")

# ---- The runtime for other programs -------------------------------------------------------------------
# One archive per backend, each with the core and the command line, so that a program links one
# library and the backend's definitions are found whatever the order on the link line.
function(korvi_runtime_library name export_name backend)
  add_library(${name} STATIC $<TARGET_OBJECTS:korvi_core_objects> $<TARGET_OBJECTS:korvi_command_line_objects>
                             $<TARGET_OBJECTS:${backend}>)
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  target_compile_features(${name} INTERFACE cxx_std_20)
  target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${KORVI_PUBLIC_HEADERS}>
                                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/korvi>)
  target_link_libraries(${name} INTERFACE Threads::Threads PkgConfig::UTF8PROC PkgConfig::PNG ${ARGN})
endfunction()
korvi_runtime_library(korvi-qt qt korvi_shell Qt6::Widgets Qt6::Network PkgConfig::SNDFILE
                      PkgConfig::PULSE_SIMPLE PkgConfig::XCB)
korvi_runtime_library(korvi-headless headless korvi_headless)

install(DIRECTORY include/korvi DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(TARGETS korvi-qt korvi-headless EXPORT KorviTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT dev)
# Packed, the archives keep their symbols and lose only the compiler's name in every object.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(korvi_archive korvi-qt korvi-headless)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/lib\${korvi_archive}.a\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT dev)
set(KORVI_CMAKE_FOLDER ${CMAKE_INSTALL_LIBDIR}/cmake/Korvi)
install(EXPORT KorviTargets NAMESPACE Korvi:: DESTINATION ${KORVI_CMAKE_FOLDER} COMPONENT dev)
include(CMakePackageConfigHelpers)
set(KORVI_INSTALL_RESOURCES ${CMAKE_INSTALL_DATADIR}/korvi/resources)
configure_package_config_file(cmake/KorviConfig.cmake.in ${CMAKE_BINARY_DIR}/packaging/KorviConfig.cmake
                              INSTALL_DESTINATION ${KORVI_CMAKE_FOLDER} PATH_VARS KORVI_INSTALL_RESOURCES)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/packaging/KorviConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/packaging/KorviConfig.cmake ${CMAKE_BINARY_DIR}/packaging/KorviConfigVersion.cmake
        DESTINATION ${KORVI_CMAKE_FOLDER} COMPONENT dev)
# pkg-config files that find the prefix from their own place, so that an installed tree can move.
file(RELATIVE_PATH KORVI_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
foreach(backend qt headless)
  configure_file(cmake/korvi-${backend}.pc.in ${CMAKE_BINARY_DIR}/packaging/korvi-${backend}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/korvi-${backend}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev)
endforeach()
install(FILES packaging/copyright ${KORVI_BUILD_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkorvi-dev
        COMPONENT dev)
