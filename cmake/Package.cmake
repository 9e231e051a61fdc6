# cpack -G DEB (run in a build tree): one Debian package per install component, installed under /usr.
#   libkeln01-8     the library (Runtime), its SONAME in the name as Debian names libraries
#   libkeln01-dev   header, libkeln01.so, the CMake package and keln01.pc (Development)
#   keln            the command-line tool, its manual page and bash completion (Tools)
#   kelnwiz         the Keln Wizard, its desktop entry, icon and user guide (Wizard)
# dpkg-shlibdeps names the system libraries each package needs (libc6, libstdc++6, Qt 6 ...); the packages'
# dependencies on each other are the exact version built with them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keln)
set(CPACK_PACKAGE_VENDOR "Keln")
set(CPACK_PACKAGE_CONTACT "Keln developers <developers@keln.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Queueing calculations for call-centre staffing")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Tools)
if(TARGET kelnwiz)
  list(APPEND CPACK_COMPONENTS_ALL Wizard)
endif()
# Every file's name starts with keln, so that `apt-get install ./keln*.deb` takes the library with the rest:
# apt finds a package that is not in its archives only among the files it is given.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE _keln_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# As Debian ships programs and libraries: without their debug information (a third of the size).
set(CPACK_STRIP_FILES ON)
# The programs' own library is found in the Runtime component's staging folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(_keln_lib_package libkeln01-${PROJECT_VERSION_MAJOR})
set(_keln_exact "${_keln_lib_package} (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${_keln_lib_package})
if(_keln_deb_arch)
  set(CPACK_DEBIAN_RUNTIME_FILE_NAME keln-${_keln_lib_package}_${PROJECT_VERSION}_${_keln_deb_arch}.deb)
  set(CPACK_DEBIAN_DEVELOPMENT_FILE_NAME keln-libkeln01-dev_${PROJECT_VERSION}_${_keln_deb_arch}.deb)
endif()
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# A shlibs file for packages built against it (in the packages that hold a shared library), and ldconfig
# when it is installed or removed.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Queueing calculations for call-centre staffing: the keln01 library
 Erlang C, Erlang B, Erlang B with retries, limited queue, maximum wait and abandonment models for whole,
 fractional and shrinkage-adjusted agents, through a flat C API.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libkeln01-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ${_keln_exact})
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Queueing calculations for call-centre staffing: development files
 The C header keln01.h, the libkeln01.so link, the CMake package keln01 and the pkg-config file keln01.pc.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME keln)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS ${_keln_exact})
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "Queueing calculations for call-centre staffing: the keln command-line tool
 Calls any keln01 function, batches and plans staffing from CSV files, sweeps an argument and writes code
 for Excel, Visual Basic, Pascal and Python.")

set(CPACK_DEBIAN_WIZARD_PACKAGE_NAME kelnwiz)
set(CPACK_DEBIAN_WIZARD_PACKAGE_SECTION math)
# X11's platform plugin comes with libqt6gui6, which dpkg-shlibdeps finds through libQt6Gui.so.6.
set(CPACK_DEBIAN_WIZARD_PACKAGE_DEPENDS ${_keln_exact})
set(CPACK_DEBIAN_WIZARD_DESCRIPTION "Queueing calculations for call-centre staffing: the Keln Wizard
 A Qt 6 desktop program: pick a model, an agent variant and a function, run it with test values, or copy
 its declaration and call for Excel, Visual Basic or Pascal.")

include(CPack)
