# What `cmake --install` puts where, and the Debian package CPack makes of it.
#
#   <prefix>/lib/velmorqvn/         the program folder: the programs, the reference
#                                   files, the ranking-database template and the
#                                   keyring of the update program
#   <prefix>/share/applications/    the desktop entry of VelmorQvn
#   <prefix>/share/icons/hicolor/   its icon
#
# scripts/package.sh configures with the prefix /usr and runs CPack.

set(VM_INSTALL_PROGRAM_DIR lib/velmorqvn)

foreach(program VelmorQvn VMAdmin VMSoftwareUpdt)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VM_INSTALL_PROGRAM_DIR})
  endif()
endforeach()

if(TARGET vm_refdata)
  install(FILES
    ${VM_PROGRAM_DIR}/LdLists.MST ${VM_PROGRAM_DIR}/LdSetup.MST
    ${VM_PROGRAM_DIR}/VmCentralOpts.MST ${VM_PROGRAM_DIR}/VelmorDB.MST
    DESTINATION ${VM_INSTALL_PROGRAM_DIR})
endif()

# The public keys VMSoftwareUpdt checks the update information with.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/VMUpdateKeys.pub DESTINATION ${VM_INSTALL_PROGRAM_DIR})

# The entry names the program by its full path, so it is written when the
# prefix is known for certain: at install time (`--prefix` may change it).
install(CODE "
  set(VM_PROGRAM_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${VM_INSTALL_PROGRAM_DIR}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/velmorqvn.desktop.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/velmorqvn.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/velmorqvn.desktop\")
")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmorqvn.svg
        DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmorqvn)
set(CPACK_PACKAGE_VENDOR ORSEL)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Farm-finance benchmarking, ranking and stress testing (Velmor, Quorvane)")
set(CPACK_PACKAGE_DESCRIPTION
    "VelmorQvn benchmarks and ranks farms from their year-end analyses and reports on them; VMAdmin administers its databases and VMSoftwareUpdt installs its updates.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORSEL <support@orsel.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so the shared-library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
# The update program installs a downloaded package through pkexec.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec")
include(CPack)
