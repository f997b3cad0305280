# The calculation's 80-bit extended arithmetic comes from the x87 unit where long double is that
# format (x86 and x86-64 with GCC or Clang), and from GNU MPFR everywhere else. ORVALGRID_MPFR
# asks for MPFR on x86 too, so that both implementations can be built and compared there.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  #include <cfloat>
  #if !(defined(__x86_64__) || defined(__i386__))
  #error not an x87 target
  #endif
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double is not x87 extended");
  int main() { return 0; }
]=] ORVALGRID_HAVE_X87_LONG_DOUBLE)

option(ORVALGRID_MPFR "Use the MPFR implementation of the extended arithmetic on x87 targets too" OFF)
if(ORVALGRID_HAVE_X87_LONG_DOUBLE AND NOT ORVALGRID_MPFR)
  set(ORVALGRID_EXTENDED x87)
else()
  set(ORVALGRID_EXTENDED mpfr)
  find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
  find_library(MPFR_LIBRARY mpfr REQUIRED)
  find_library(GMP_LIBRARY gmp REQUIRED)
endif()
message(STATUS "Extended arithmetic: ${ORVALGRID_EXTENDED}")
