# The copyright holder and the licence's terms, read from LICENSE, which stays the one copy: for the
# Windows program's properties and for the packages.
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${license_file} license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by the licence's terms")
endif()
set(copyright_holder ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" license_terms)
