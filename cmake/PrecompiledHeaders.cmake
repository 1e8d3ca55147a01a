# Precompiled headers: the standard library headers that most sources include and, for the
# unit tests, GoogleTest and GoogleMock. They change only with the compiler, so the
# precompiled form is built once per target and build folder. Project headers and the
# Windows headers stay out: the former change all the time, and <windows.h> ahead of
# every source would change what its macros do to the core's names (LoadString, ...).
# Every source must still include what it uses: the fuzz build (QUILLORA_PCH=OFF)
# compiles the core without them.
option(QUILLORA_PCH "Precompile the standard library (and GoogleTest) headers" ON)

set(QUILLORA_PCH_STD_HEADERS
    <algorithm> <array> <climits> <cstddef> <cstdint> <cstring> <exception> <functional>
    <map> <memory> <optional> <stdexcept> <string> <string_view> <unordered_map> <utility>
    <vector>)

# quillora_precompile(TARGET [GTEST]): the standard headers, and GoogleTest with GTEST.
function(quillora_precompile target)
  if(NOT QUILLORA_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "GTEST" "" "" ${ARGN})
  set(headers ${QUILLORA_PCH_STD_HEADERS})
  if(PCH_GTEST)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
