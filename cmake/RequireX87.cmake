# The arithmetic is the x87 unit's 80-bit extended format. A compiler whose long double is
# anything else would quietly compute different texts, so refuse to configure there.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  #include <cfloat>
  #if !(defined(__x86_64__) || defined(__i386__))
  #error not an x87 target
  #endif
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double is not x87 extended");
  int main() { return 0; }
]=] ORVALGRID_HAVE_X87_LONG_DOUBLE)
if(NOT ORVALGRID_HAVE_X87_LONG_DOUBLE)
  message(FATAL_ERROR
    "Orvalgrid needs the x87 80-bit extended format as long double (x86 or x86-64 with GCC or "
    "Clang); this compiler and target (${CMAKE_CXX_COMPILER_ID} for ${CMAKE_SYSTEM_PROCESSOR}) "
    "do not provide it.")
endif()
