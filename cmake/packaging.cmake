# The install packages: the bundle and the factory presets (install components
# bundle and factory_presets) as the install rules lay them out, nothing else.
#   Linux    a .deb and a .tar.gz of the system layout, through CPack, from a
#            tree configured with it (the package preset: cpack --preset package;
#            package-aarch64 for the arm64 ones)
#   Windows  an NSIS installer of our own script, packaging/windows/quorvel.nsi
#            (target quorvel_installer), as CPack's NSIS generator knows one
#            install folder only and the bundle and the presets have two
#   macOS    a .pkg, made by the workflow's macOS job with pkgbuild
# scripts/package.sh makes the Linux and Windows ones into dist/.

# The vendor's facts as the factory tells them to hosts, read from one place.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/data/include/data/product.h QUORVEL_PRODUCT_LINES
  REGEX "^inline constexpr char data(ProductName|VendorName|VendorUrl|VendorEmail)\\[\\] = ")
foreach(line IN LISTS QUORVEL_PRODUCT_LINES)
  string(REGEX MATCH "data([A-Za-z]+)\\[\\] = \"([^\"]*)\"" matched "${line}")
  set(QUORVEL_PRODUCT_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
foreach(fact ProductName VendorName VendorUrl VendorEmail)
  if(NOT QUORVEL_PRODUCT_${fact})
    message(FATAL_ERROR "packaging: data${fact} not found in src/data/include/data/product.h")
  endif()
endforeach()

set(QUORVEL_PACKAGE_SUMMARY "first-order multimode filter, a mono VST 3 plug-in")

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # A package installs into the system's folders only: the layout of the
  # package preset (or /usr/local with the same folders).
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?$" AND QUORVEL_INSTALL_BUNDLE_DIR STREQUAL "lib/vst3"
     AND QUORVEL_INSTALL_PRESET_DIR STREQUAL "share/vst3/presets")
    # What Debian asks of every package: its copyright and changelog (gzip
    # -9n, no time stamp inside), dated by SOURCE_DATE_EPOCH where it is set.
    set(docs ${CMAKE_BINARY_DIR}/packaging/doc)
    string(TIMESTAMP QUORVEL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
    # The licence as LICENSE states it: its copyright line (without "(c)")
    # and the text after it, in DEP-5's form (each line indented, " ." for a
    # blank one).
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
    if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
      message(FATAL_ERROR "packaging: no copyright line followed by the licence text in LICENSE")
    endif()
    set(QUORVEL_LICENSE_COPYRIGHT "${CMAKE_MATCH_1}")
    string(REPLACE "\n" ";" license_lines "${CMAKE_MATCH_2}")
    set(QUORVEL_LICENSE_TEXT "")
    foreach(line IN LISTS license_lines)
      if(line STREQUAL "")
        set(line ".")
      endif()
      string(APPEND QUORVEL_LICENSE_TEXT " ${line}\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" QUORVEL_LICENSE_TEXT "${QUORVEL_LICENSE_TEXT}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${docs}/copyright @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${docs}/changelog @ONLY)
    execute_process(COMMAND gzip -9nc ${docs}/changelog OUTPUT_FILE ${docs}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
    # Only in the packages, not in a plain cmake --install.
    install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION share/doc/quorvel
      COMPONENT package_docs EXCLUDE_FROM_ALL)

    set(CPACK_PACKAGE_NAME quorvel)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_VENDOR ${QUORVEL_PRODUCT_VendorName})
    set(CPACK_PACKAGE_CONTACT "${QUORVEL_PRODUCT_VendorName} <${QUORVEL_PRODUCT_VendorEmail}>")
    set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVEL_PRODUCT_VendorUrl})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${QUORVEL_PACKAGE_SUMMARY})
    # Lines as the package shows them (CPack indents them, "." for the empty one).
    set(CPACK_PACKAGE_DESCRIPTION "${QUORVEL_PRODUCT_ProductName}, by ${QUORVEL_PRODUCT_VendorName}:
a VST 3 plug-in for one mono channel that mixes its input with a one-pole
lowpass of it (cutoff 20 Hz to 20 kHz, two coefficients from -1 to 1), which
makes lowpass, highpass, shelving and polarity settings. Bit-exact binary32
processing; no editor of its own (hosts show their generic parameter view).

The bundle goes into /usr/lib/vst3 and the factory presets into
/usr/share/vst3/presets, where VST 3 hosts look for them.")
    set(CPACK_GENERATOR DEB TGZ)
    set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
    set(CPACK_STRIP_FILES ON)  # the module, through its install rule
    # One package of the components listed.
    set(CPACK_COMPONENTS_ALL bundle factory_presets package_docs)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    # Debian's names for the architectures: amd64, arm64.
    if(QUORVEL_ARCH STREQUAL "aarch64")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    else()
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
    endif()
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quorvel_<version>_<architecture>.deb
    set(CPACK_DEBIAN_PACKAGE_SECTION sound)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The C library version from the module's own symbol versions, as
    # dpkg-shlibdeps reads them against libc6's symbols file.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The tarball holds the package's tree itself (usr/...): tar -C / unpacks it in place.
    set(CPACK_ARCHIVE_FILE_NAME quorvel-${PROJECT_VERSION}-linux-${QUORVEL_ARCH})
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    include(CPack)
  endif()
elseif(WIN32 AND TARGET quorvel_presets)
  # The installer, from the bundle and the presets staged by cmake --install
  # (their file list written for the script, which installs and removes
  # exactly those files).
  find_program(QUORVEL_MAKENSIS makensis)
  set(installer_dir ${CMAKE_BINARY_DIR}/installer)
  set(QUORVEL_INSTALLER ${CMAKE_BINARY_DIR}/packages/quorvel-${PROJECT_VERSION}-windows-x86_64-setup.exe)
  set(QUORVEL_INSTALLER_STAGE ${installer_dir}/stage)
  set(script ${PROJECT_SOURCE_DIR}/packaging/windows/quorvel.nsi)
  if(QUORVEL_MAKENSIS)
    set(makensis ${QUORVEL_MAKENSIS})
  else()
    set(makensis ${CMAKE_COMMAND} -E echo "makensis not found (Debian: apt-get install nsis)" COMMAND ${CMAKE_COMMAND} -E false)
  endif()
  add_custom_target(quorvel_installer
    COMMAND ${CMAKE_COMMAND} -D BUILD=${CMAKE_BINARY_DIR} -D STAGE=${QUORVEL_INSTALLER_STAGE}
      -D BUNDLE_DIR=${QUORVEL_INSTALL_BUNDLE_DIR} -D PRESET_DIR=${QUORVEL_INSTALL_PRESET_DIR}
      -D OUTPUT=${installer_dir}/files.nsh -P ${PROJECT_SOURCE_DIR}/packaging/windows/installer_files.cmake
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packages
    COMMAND ${makensis} -V2 -WX -DVERSION=${PROJECT_VERSION} -DPRODUCT=${QUORVEL_PRODUCT_ProductName}
      -DVENDOR=${QUORVEL_PRODUCT_VendorName} -DURL=${QUORVEL_PRODUCT_VendorUrl}
      -DSUMMARY=${QUORVEL_PACKAGE_SUMMARY} -DFILES=${installer_dir}/files.nsh -DOUTFILE=${QUORVEL_INSTALLER}
      ${script}
    DEPENDS quorvel quorvel_presets ${script} ${PROJECT_SOURCE_DIR}/packaging/windows/installer_files.cmake
    COMMENT "Making the Windows installer ${QUORVEL_INSTALLER}"
    VERBATIM)
endif()
