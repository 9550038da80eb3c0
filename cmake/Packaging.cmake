# The Debian package, built by `make package` (cpack): weltbilder_VERSION_ARCH.deb
# with everything `cmake --install` puts under /usr. dpkg-shlibdeps names the
# run-time libraries (SDL2, libpng) as Debian calls them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME weltbilder)
set(CPACK_PACKAGE_VENDOR Weltbilder)
set(CPACK_PACKAGE_CONTACT "Weltbilder <weltbilder@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching programs: the hollow world and the solar system")
set(CPACK_PACKAGE_DESCRIPTION
    "Two interactive teaching programs for physics and geography lessons.\n"
    "kehrwelt sets the usual picture of the world beside the hollow-world\n"
    "picture, joined by the inversion in the earth circle, and traces shots,\n"
    "light rays, day and night, a horizon, a satellite and a gravity-train\n"
    "tunnel in both. sonnbahn animates the heliocentric and the geocentric\n"
    "solar system side by side, with the planets' tracks and a polygon.\n"
    "\n"
    "Both run on an emulated PC of around 1990 (VGA, EGA, CGA and Hercules\n"
    "screens, mouse, menu bar, dot-matrix printer) in a desktop window, or\n"
    "headless from a script that writes PNG snapshots. Their texts are German.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
