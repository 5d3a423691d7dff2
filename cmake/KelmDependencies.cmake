# Every outside library the build uses; all come from Debian packages
# (scripts/install-deps.sh).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Sql Network Multimedia OpenGL OpenGLWidgets Test)
# Qt's test library stamps each target's source and build folders into its
# flags; our tests find their files through KELM_SOURCE_DIR/KELM_BUILD_DIR, and
# folder-free flags let checkouts share one compiler cache.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
find_package(tinyxml2 REQUIRED)
find_package(Threads REQUIRED)

find_path(MBEDTLS_INCLUDE_DIR mbedtls/md5.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
if(NOT TARGET kelm::mbedcrypto)
  add_library(kelm::mbedcrypto UNKNOWN IMPORTED)
  set_target_properties(kelm::mbedcrypto PROPERTIES
    IMPORTED_LOCATION ${MBEDCRYPTO_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${MBEDTLS_INCLUDE_DIR})
endif()

find_package(OpenGL)
find_package(GLEW)

if(KELM_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KELM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
