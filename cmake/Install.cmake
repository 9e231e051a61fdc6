# cmake --install: the keln tool, libkeln01.so and its header, a CMake package (find_package(keln01) gives
# keln01::keln01), a pkg-config file, the manual page keln.1 and bash completion. Everything is placed
# relative to the prefix, so an installed tree can be moved (the tool finds the library through
# $ORIGIN, the .pc file through ${pcfiledir}).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KELN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/keln01)

target_include_directories(keln01 INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
file(RELATIVE_PATH keln_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(keln PROPERTIES INSTALL_RPATH "$ORIGIN/${keln_bin_to_lib}")

install(TARGETS keln01 EXPORT keln01Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/keln01.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS keln RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT keln01Targets NAMESPACE keln01:: DESTINATION ${KELN_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cli/install/keln01Config.cmake.in
  ${PROJECT_BINARY_DIR}/keln01Config.cmake INSTALL_DESTINATION ${KELN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/keln01ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/keln01Config.cmake ${PROJECT_BINARY_DIR}/keln01ConfigVersion.cmake
  DESTINATION ${KELN_INSTALL_CMAKEDIR})

# The prefix is found from the file's own place, so --prefix at install time needs no reconfiguring.
file(RELATIVE_PATH KELN_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" KELN_PC_TO_PREFIX "${KELN_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cli/install/keln01.pc.in ${PROJECT_BINARY_DIR}/keln01.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/keln01.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

configure_file(${PROJECT_SOURCE_DIR}/cli/install/keln.1.in ${PROJECT_BINARY_DIR}/keln.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/keln.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/cli/install/keln.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME keln)

# The user guide, where the wizard's Help looks for it (share/doc/keln beside the program's bin).
if(TARGET kelnug)
  install(FILES ${PROJECT_BINARY_DIR}/kelnug.pdf DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY ${PROJECT_BINARY_DIR}/kelnug-html DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
