# Precompiled headers. Parsing Qt's and GoogleTest's headers is most of the
# work of compiling one of our source files, and a clean build on two cores
# compiles about a thousand of them. Three headers are precompiled once each,
# by three small owner targets, and reused by every target of their kind:
#   kelm_pch_core     the standard library and Qt Core (engine layers)
#   kelm_pch_widgets  the above and Qt Gui and Widgets (program libraries)
#   kelm_pch_tests    the above and GoogleTest and GoogleMock (test programs)
# GCC uses a precompiled header only when the code-generation flags match
# those it was made with; a target whose flags differ gets -Winvalid-pch's
# warning and compiles the headers from text, so a mismatch costs time, never
# correctness. The headers hold only outside headers, never ours, so a change
# of our code never rebuilds them.
#
# With ccache, a precompiled header needs these sloppiness settings (the
# top-level CMakeLists.txt passes them to ccache).
set(KELM_CCACHE_SLOPPINESS pch_defines,time_macros,include_file_mtime,include_file_ctime)

# Off by default: a precompiled header embeds its build folder, so objects
# compiled with it are not shared between build trees of one compiler cache
# (each worktree would compile everything again once). scripts/build.sh, the
# build of a clean clone (CI, a newcomer), turns it on.
option(KELM_PCH "Precompile the outside headers most sources include" OFF)

set(KELM_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <condition_variable> <cstddef> <cstdint>
  <cstdio> <cstdlib> <cstring> <deque> <functional> <map> <memory> <mutex>
  <optional> <set> <string> <string_view> <thread> <utility> <vector>)
set(KELM_PCH_CORE_HEADERS ${KELM_PCH_STD_HEADERS}
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QFileInfo> <QtCore/QList> <QtCore/QLoggingCategory> <QtCore/QMap>
  <QtCore/QMutex> <QtCore/QObject> <QtCore/QString> <QtCore/QStringList>
  <QtCore/QThread> <QtCore/QTimer> <QtCore/QVariant>)
set(KELM_PCH_WIDGETS_HEADERS ${KELM_PCH_CORE_HEADERS}
  <QtCore/QCoreApplication> <QtGui/QImage> <QtGui/QMouseEvent> <QtGui/QPainter>
  <QtGui/QPixmap> <QtWidgets/QApplication> <QtWidgets/QCheckBox>
  <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QFrame>
  <QtWidgets/QGridLayout> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel>
  <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QToolButton>
  <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(KELM_PCH_TESTS_HEADERS ${KELM_PCH_WIDGETS_HEADERS}
  <QtCore/QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# kelm_pch_owner(<kind> LINKS <libraries...> HEADERS_OF <libraries...>): the
# target kelm_pch_<kind> that makes the precompiled header of that kind, with
# the flags its users have. GCC also refuses the header where a macro it was
# made with is not defined, so the owner links only what every user links
# (LINKS) and takes no more than the include folders of the rest (HEADERS_OF):
# Qt's QT_GUI_LIB and QT_WIDGETS_LIB would shut out users without Qt Gui.
function(kelm_pch_owner kind)
  cmake_parse_arguments(O "" "" "LINKS;HEADERS_OF" ${ARGN})
  if(NOT KELM_PCH)
    return()
  endif()
  string(TOUPPER ${kind} upper)
  set(owner kelm_pch_${kind})
  add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchAnchor.cpp)
  target_link_libraries(${owner} PRIVATE ${O_LINKS})
  foreach(library IN LISTS O_HEADERS_OF)
    target_include_directories(${owner} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${owner} PRIVATE ${KELM_PCH_${upper}_HEADERS})
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  kelm_warnings(${owner})
endfunction()

# kelm_use_pch(<target> <kind>): the C++ sources of <target> reuse
# kelm_pch_<kind>; its C sources (header checks) stay as they are.
function(kelm_use_pch target kind)
  if(NOT KELM_PCH OR NOT TARGET kelm_pch_${kind})
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(c_sources "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.c$")
      list(APPEND c_sources ${source})
    endif()
  endforeach()
  if(c_sources)
    set_source_files_properties(${c_sources} TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_precompile_headers(${target} REUSE_FROM kelm_pch_${kind})
endfunction()

# kelm_use_pch_in(<folder> <kind>): every C++ library built under <folder>
# (its targets and those of its sub-folders) reuses kelm_pch_<kind>, so a
# library added later gets it without a line of its own. Call it after the
# folder was added.
function(kelm_use_pch_in dir kind)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$" AND sources MATCHES "\\.cpp(;|$)")
      kelm_use_pch(${target} ${kind})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kelm_use_pch_in(${subdir} ${kind})
  endforeach()
endfunction()
