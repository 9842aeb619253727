# cmake -DINPUT=PAGE -DDATE=FILE -DOUTPUT=PAGE -P dated_page.cmake: the manual page that configuring
# made, whose first line is ".Dd @DEMORSE_MANUAL_DATE@", dated with the day that FILE holds, which
# the build reads from CHANGELOG.md.
file(READ ${INPUT} page)
file(READ ${DATE} date)
set(undated ".Dd @DEMORSE_MANUAL_DATE@\n")
string(LENGTH "${undated}" length)
string(SUBSTRING "${page}" 0 ${length} first_line)
if(NOT first_line STREQUAL undated)
    message(FATAL_ERROR "${INPUT} does not begin with \"${undated}\"")
endif()
string(SUBSTRING "${page}" ${length} -1 rest)
file(WRITE ${OUTPUT} ".Dd ${date}\n${rest}")
