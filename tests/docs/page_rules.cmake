# cmake -DPAGE_SCRIPT=FILE -DTEMPLATE=FILE -DWASI_RUN=FILE -DMANDOC=PROGRAM -DBASENC=PROGRAM -DWORK=PREFIX -P
# page_rules.cmake: the page of a small manual, whose marked lines are in mdoc that the project's
# manual does not use, shows them as mandoc renders them and nothing that is not marked; lines
# whose HTML the page's policy would refuse, or that mandoc cannot read, make no page. Its files are
# in a new folder PREFIX.XXXXXX, removed once it passes.
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
scratch_folder(work ${WORK})
file(WRITE ${work}/module.base64 "AGFzbQEAAAA=")

# Each case: the lines marked for the page, and what its rules hold, or "refused: WHY" where no
# page is made.
set(cases bold table_of_its_own tbl_with_styles unknown_macro)
set(bold_lines ".Pp\nA gap of two spaces is\n.Sy never\nmended;\n.Em not once .")
set(bold_expected "<b class=\"Sy\"[^>]*>never</b>.*<i class=\"Em\"[^>]*>not[ \n]+once</i>")
set(table_of_its_own_lines ".Bl -column \"Code\" \"Text\"\n.It \\fBCode\\fP Ta \\fBText\\fP\n.It \"\\&. _\" Ta a\n.El")
set(table_of_its_own_expected "<table class=\"Bl-column\">.*<td><b>Code</b></td>.*<td>\\. _</td>")
set(tbl_with_styles_lines ".TS\nbox tab(:);\nl l.\na:b\n.TE")
set(tbl_with_styles_expected "refused: .* style=, which the page's policy refuses")
set(unknown_macro_lines ".Pp\n.Xx word")
set(unknown_macro_expected "refused: mandoc refused the lines on the web page")

set(failures "")
foreach(case IN LISTS cases)
    set(manual ${work}/${case}.1)
    file(WRITE ${manual} ".Dd January 1, 2024\n.Dt DEMORSE 1\n.Os\n.Sh NAME\n.Nm demorse\n.Nd decode Morse code\n"
        ".Sh DESCRIPTION\nBefore the marks.\n.\\\" On the web page:\n${${case}_lines}\n"
        ".\\\" Not on the web page:\n.Pp\nBetween the marks.\n.\\\" On the web page:\n.Pp\nThe last marked line.\n"
        ".Sh EXIT STATUS\nAfter the section.\n")
    set(page ${work}/${case}.html)
    execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${TEMPLATE} -DMANUAL=${manual} -DMODULE=${work}/module.base64
        -DWASI_RUN=${WASI_RUN} -DVERSION=1.0.0 -DMANDOC=${MANDOC} -DBASENC=${BASENC} -DOUTPUT=${page} -P ${PAGE_SCRIPT}
        RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    set(expected "${${case}_expected}")
    if(expected MATCHES "^refused: (.*)$")
        string(REGEX REPLACE "\n *" " " said_in_one_line "${said}")
        if(status EQUAL 0 OR NOT said_in_one_line MATCHES "${CMAKE_MATCH_1}")
            list(APPEND failures "${case}: made a page, or did not say why not: ${said}")
        endif()
        continue()
    endif()
    if(NOT status EQUAL 0)
        list(APPEND failures "${case}: no page: ${said}")
        continue()
    endif()
    file(READ ${page} html)
    if(NOT html MATCHES "<div id=\"rules\">\n(.*)\n</div>")
        list(APPEND failures "${case}: no rules on the page")
        continue()
    endif()
    set(rules "${CMAKE_MATCH_1}")
    if(NOT rules MATCHES "${expected}" OR NOT rules MATCHES "The last marked line\\.")
        list(APPEND failures "${case}: not the marked lines, as mandoc writes them:\n${rules}")
    endif()
    foreach(hidden "Before the marks" "Between the marks" "After the section" "DESCRIPTION")
        if(rules MATCHES "${hidden}")
            list(APPEND failures "${case}: the rules show what is not marked for the page, ${hidden}:\n${rules}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}\nThe manuals and pages are in ${work}.")
endif()
file(REMOVE_RECURSE ${work})
