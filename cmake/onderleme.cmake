# Precompiled headers. Most of a file's compile time goes into parsing the Qt headers; a
# precompiled header parses them once per build. Three, each built once by a small target of its
# own and reused by every target of its kind:
#   core libraries (src/<folder>)   Qt Core and Sql: a core never sees a widget header, so a
#                                   widget used in a core still fails to compile;
#   window libraries (src/<folder>/ui) the same and QWidget;
#   test programs                   the widgets most windows use and QtTest.
# They are kept small on purpose: this compiler reads a precompiled header whole for every file,
# and one with every header the project uses costs more to load than it saves.
# PEDIVO_ONDERLEME=OFF builds without them (e.g. to check that every file names its includes).
option(PEDIVO_ONDERLEME "Use precompiled headers" ON)

set(PEDIVO_ONDERLEME_CEKIRDEK
    <functional> <optional> <QCoreApplication> <QDateTime> <QList> <QObject> <QSqlDatabase>
    <QString> <QVariant>)
set(PEDIVO_ONDERLEME_PENCERE ${PEDIVO_ONDERLEME_CEKIRDEK} <QWidget>)
set(PEDIVO_ONDERLEME_TEST
    <algorithm> <array> <cmath> <functional> <memory> <optional> <stdexcept> <vector>
    <QAbstractTableModel> <QByteArray> <QColor> <QCoreApplication> <QDate> <QDateTime> <QDir>
    <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap> <QObject> <QRegularExpression> <QSet>
    <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord> <QStandardPaths> <QString> <QStringList>
    <QTime> <QTimer> <QVariant>
    <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDateEdit> <QFormLayout>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit>
    <QMainWindow> <QMenu> <QPlainTextEdit> <QPushButton> <QStatusBar> <QStyle> <QTableView>
    <QVBoxLayout> <QWidget>
    <QSignalSpy> <QTemporaryDir> <QtTest>)

# A precompiled header is taken only where the Qt modules' macros (QT_NETWORK_LIB, …) agree with
# those it was built with, so every target of a kind sees the same modules' headers and macros
# (for compiling only: what a target links stays as its CMakeLists.txt says).
set(PEDIVO_ONDERLEME_MODULLER_CEKIRDEK Core Gui Sql Network DBus)
set(PEDIVO_ONDERLEME_MODULLER_PENCERE ${PEDIVO_ONDERLEME_MODULLER_CEKIRDEK} Widgets PrintSupport
    Charts OpenGL OpenGLWidgets)
set(PEDIVO_ONDERLEME_MODULLER_TEST ${PEDIVO_ONDERLEME_MODULLER_PENCERE} Test)

function(_pedivo_onderleme_modulleri hedef tur)
  foreach(m ${PEDIVO_ONDERLEME_MODULLER_${tur}})
    target_compile_definitions(${hedef} PRIVATE
      $<TARGET_PROPERTY:Qt6::${m},INTERFACE_COMPILE_DEFINITIONS>)
    target_include_directories(${hedef} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::${m},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

function(_pedivo_onderleme_verici ad tur)
  set(kaynak ${CMAKE_CURRENT_BINARY_DIR}/${ad}.cpp)
  if(NOT EXISTS ${kaynak})
    file(WRITE ${kaynak} "int main() { return 0; }\n")
  endif()
  # Of the same kind as its users (a library for the libraries, a program for the test
  # programs), position-independent as Qt asks of both; never installed, built only for its
  # header.
  if(tur STREQUAL "TEST")
    add_executable(${ad} EXCLUDE_FROM_ALL ${kaynak})
    target_link_libraries(${ad} PRIVATE Qt6::Test)
  else()
    add_library(${ad} STATIC EXCLUDE_FROM_ALL ${kaynak})
  endif()
  if(NOT tur STREQUAL "TEST")
    set_target_properties(${ad} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  _pedivo_onderleme_modulleri(${ad} ${tur})
  target_precompile_headers(${ad} PRIVATE ${PEDIVO_ONDERLEME_${tur}})
endfunction()

# The donors of the libraries (called in the top folder) …
function(pedivo_onderleme_kutuphane_vericileri)
  if(PEDIVO_ONDERLEME)
    _pedivo_onderleme_verici(pedivo_onderleme_cekirdek CEKIRDEK)
    _pedivo_onderleme_verici(pedivo_onderleme_pencere PENCERE)
  endif()
endfunction()

# … and of the test programs, made in tests/CMakeLists.txt itself: QtTest defines the folder a
# test program is built in (QT_TESTCASE_BUILDDIR), which must agree too.
function(pedivo_onderleme_test_vericisi)
  if(PEDIVO_ONDERLEME)
    _pedivo_onderleme_verici(pedivo_onderleme_test TEST)
  endif()
endfunction()

# A target takes the header of its kind: a test program (in tests/), a window library (…_ui and
# the tests' support library) or a core library. A test program's generated moc file (nearly
# empty: a test includes its own) is compiled without it.
function(pedivo_onderleme_kullan hedef)
  if(NOT PEDIVO_ONDERLEME)
    return()
  endif()
  get_target_property(tur ${hedef} TYPE)
  if(tur STREQUAL "EXECUTABLE")
    target_precompile_headers(${hedef} REUSE_FROM pedivo_onderleme_test)
    _pedivo_onderleme_modulleri(${hedef} TEST)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${hedef}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  elseif(hedef MATCHES "_ui$|^pedivo_test_destek$")
    target_precompile_headers(${hedef} REUSE_FROM pedivo_onderleme_pencere)
    _pedivo_onderleme_modulleri(${hedef} PENCERE)
  else()
    target_precompile_headers(${hedef} REUSE_FROM pedivo_onderleme_cekirdek)
    _pedivo_onderleme_modulleri(${hedef} CEKIRDEK)
  endif()
endfunction()

# Every static library of the given folder and the folders below it.
function(pedivo_onderleme_kutuphanelere klasor)
  get_property(hedefler DIRECTORY ${klasor} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(hedef ${hedefler})
    get_target_property(tur ${hedef} TYPE)
    if(tur STREQUAL "STATIC_LIBRARY")
      pedivo_onderleme_kullan(${hedef})
    endif()
  endforeach()
  get_property(altlar DIRECTORY ${klasor} PROPERTY SUBDIRECTORIES)
  foreach(alt ${altlar})
    pedivo_onderleme_kutuphanelere(${alt})
  endforeach()
endfunction()
