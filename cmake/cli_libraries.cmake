# The libraries quorvel-host needs beyond the host library: CLI11,
# nlohmann-json, and libsndfile and FFTW through pkg-config. Leaves in
# QUORVEL_CLI_MISSING the names of those not found.
find_package(CLI11 QUIET)
find_package(nlohmann_json QUIET)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(SNDFILE QUIET IMPORTED_TARGET sndfile)
  pkg_check_modules(FFTW QUIET IMPORTED_TARGET fftw3)
endif()
set(QUORVEL_CLI_MISSING "")
foreach(library CLI11 nlohmann_json SNDFILE FFTW)
  if(NOT ${library}_FOUND)
    list(APPEND QUORVEL_CLI_MISSING ${library})
  endif()
endforeach()
list(TRANSFORM QUORVEL_CLI_MISSING REPLACE "^SNDFILE$" "libsndfile (pkg-config sndfile)")
list(TRANSFORM QUORVEL_CLI_MISSING REPLACE "^FFTW$" "FFTW (pkg-config fftw3)")
list(JOIN QUORVEL_CLI_MISSING ", " QUORVEL_CLI_MISSING)
