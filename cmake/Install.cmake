# cmake --install: the keln tool, libkeln01.so.8 and its header, a CMake package (find_package(keln01) gives
# keln01::keln01), a pkg-config file, the manual page keln.1 and bash completion; the Keln Wizard with its
# desktop entry, icon and user guide. Everything is placed relative to the prefix, so an installed tree can be
# moved (the programs find the library through $ORIGIN, the .pc file its prefix through ${pcfiledir}).
#
# Components, one Debian package each (cmake/Package.cmake): Runtime (the library), Development (header,
# libkeln01.so link, CMake and pkg-config files), Tools (keln, its manual page and completion), Wizard.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KELN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/keln01)

target_include_directories(keln01 INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
file(RELATIVE_PATH keln_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set(KELN_PROGRAM_RPATH "$ORIGIN/${keln_bin_to_lib}")
set_target_properties(keln PROPERTIES INSTALL_RPATH "${KELN_PROGRAM_RPATH}")

install(TARGETS keln01 EXPORT keln01Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/include/keln01.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
install(TARGETS keln RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)

install(EXPORT keln01Targets NAMESPACE keln01:: DESTINATION ${KELN_INSTALL_CMAKEDIR} COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cli/install/keln01Config.cmake.in
  ${PROJECT_BINARY_DIR}/keln01Config.cmake INSTALL_DESTINATION ${KELN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/keln01ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/keln01Config.cmake ${PROJECT_BINARY_DIR}/keln01ConfigVersion.cmake
  DESTINATION ${KELN_INSTALL_CMAKEDIR} COMPONENT Development)

# The prefix is found from the file's own place, so --prefix at install time needs no reconfiguring. Outside
# the prefixes whose libraries the dynamic linker finds by itself, the .pc file also gives programs an rpath
# to the library, so they start without LD_LIBRARY_PATH; which of the two files is installed is decided at
# install time, when the prefix is known.
file(RELATIVE_PATH KELN_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" KELN_PC_TO_PREFIX "${KELN_PC_TO_PREFIX}")
set(KELN_PC_RPATH "")
configure_file(${PROJECT_SOURCE_DIR}/cli/install/keln01.pc.in ${PROJECT_BINARY_DIR}/pc-system/keln01.pc @ONLY)
set(KELN_PC_RPATH " -Wl,-rpath,\${libdir}")
configure_file(${PROJECT_SOURCE_DIR}/cli/install/keln01.pc.in ${PROJECT_BINARY_DIR}/pc-other/keln01.pc @ONLY)
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?\$\")
    set(_keln_pc \"${PROJECT_BINARY_DIR}/pc-system/keln01.pc\")
  else()
    set(_keln_pc \"${PROJECT_BINARY_DIR}/pc-other/keln01.pc\")
  endif()
  file(INSTALL \${_keln_pc} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  " COMPONENT Development)

configure_file(${PROJECT_SOURCE_DIR}/cli/install/keln.1.in ${PROJECT_BINARY_DIR}/keln.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/keln.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tools)
install(FILES ${PROJECT_SOURCE_DIR}/cli/install/keln.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME keln COMPONENT Tools)

# The wizard as a desktop program: the menu entry finds it on PATH and its icon in the hicolor theme; Help
# finds the user guide in the documentation folder (wizard/shell/user_guide.cpp), once it has been built.
if(TARGET kelnwiz)
  set_target_properties(kelnwiz PROPERTIES INSTALL_RPATH "${KELN_PROGRAM_RPATH}")
  install(TARGETS kelnwiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Wizard)
  install(FILES ${PROJECT_SOURCE_DIR}/wizard/install/kelnwiz.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Wizard)
  install(FILES ${PROJECT_SOURCE_DIR}/wizard/install/kelnwiz.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Wizard)
endif()

# The user guide, where the wizard's Help looks for it (share/doc/keln beside the program's bin), in the
# wizard's package.
if(TARGET kelnug)
  install(FILES ${PROJECT_BINARY_DIR}/kelnug.pdf DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Wizard)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/kelnug-html DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Wizard)
endif()

# Into /usr/local or /usr as root, the linker cache learns of the new library at once; elsewhere the
# programs' rpath and the .pc file's make it unnecessary. Not when staging into DESTDIR (packages run
# ldconfig when they are installed).
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?\$\" AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
    execute_process(COMMAND id -u OUTPUT_VARIABLE _keln_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_program(_keln_ldconfig ldconfig PATHS /sbin /usr/sbin)
    if(_keln_uid STREQUAL \"0\" AND _keln_ldconfig)
      message(STATUS \"Updating the linker cache: \${_keln_ldconfig}\")
      execute_process(COMMAND \${_keln_ldconfig})
    endif()
  endif()
  " COMPONENT Runtime)
