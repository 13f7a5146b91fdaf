# The warnings every target of the project is built with (linked into all of them from the top
# CMakeLists.txt); -DLUMEQ_WERROR=ON, which the build script sets on CI, makes them errors.
option(LUMEQ_WERROR "Treat compiler warnings as errors" OFF)
# Aggregates with default member values are filled partly on purpose ({.status = 404}), which
# -Wextra's missing-field-initializers would flag.
set(LUMEQ_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow
    -Wno-missing-field-initializers)
if(LUMEQ_WERROR)
  list(APPEND LUMEQ_WARNING_FLAGS -Werror)
endif()
add_library(lumeq_warnings INTERFACE)
target_compile_options(lumeq_warnings INTERFACE ${LUMEQ_WARNING_FLAGS})

# The program's and the service's own code: text from 8-bit strings says its encoding
# (QStringLiteral, QString::fromUtf8, fromLatin1), and no QString turns into bytes unasked.
add_library(lumeq_strict_qt INTERFACE)
target_compile_definitions(lumeq_strict_qt INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
