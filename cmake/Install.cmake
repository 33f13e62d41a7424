# Where the program and its data go when installed, and the Debian package made of them.
#
# The program finds its data at ../share/throng from its own folder (app/DataRoot.h), so the two
# keep that relation: PREFIX/bin/throng and PREFIX/share/throng, whatever the prefix. The build
# tree mirrors it with a link, build/share/throng -> data/, so build/app/throng finds the checkout's
# data the same way and nothing of the checkout's path is compiled in.
get_filename_component(throng_data ${THRONG_ROOT}/data REALPATH)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${throng_data} ${CMAKE_BINARY_DIR}/share/throng SYMBOLIC)

install(TARGETS throng RUNTIME DESTINATION bin)
install(DIRECTORY ${throng_data}/ DESTINATION share/throng)
install(FILES ${THRONG_ROOT}/packaging/throng.desktop DESTINATION share/applications)
install(FILES ${THRONG_ROOT}/packaging/icons/throng.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${THRONG_ROOT}/packaging/icons/throng-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME throng.png)
endforeach()

# `cpack -G DEB` in the build folder (or `cmake --build build --target package`) makes
# throng_VERSION_ARCH.deb. Its library dependencies are read from the program by dpkg-shlibdeps;
# what it opens by path at run time is named here: the texts' font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME throng)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 3-D crowd game")
set(CPACK_PACKAGE_DESCRIPTION "Steer a leader through a city: neutral people who come close join your crowd. \
Up to seven computer-led crowds compete for the same people, and a bigger crowd takes from a smaller one. \
Plays in a window or headless.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Throng developers <throng@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
