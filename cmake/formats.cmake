# How a text of ours enters each format to be read back as typed, with that format's escaping.

# demorse_rpm_text(VARIABLE TEXT): TEXT as a line of an rpm spec file holds it, for rpm to read back
# as typed: rpm expands every % of a spec file, a macro or a command, and reads %% as one %.
function(demorse_rpm_text variable text)
    string(REPLACE "%" "%%" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# demorse_roff_text(VARIABLE TEXT): TEXT as the arguments of a line of the manual page, or as a line
# of its own, that show it as typed: a backslash as roff's \e, a double quote as \(dq, and each word
# after \&, so that none is read as a request (a leading . or '), a macro (Li, Sh) or a delimiter.
function(demorse_roff_text variable text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "\"" "\\(dq" text "${text}")
    string(REGEX REPLACE " ([^ ])" " \\\\&\\1" text "${text}")
    set(${variable} "\\&${text}" PARENT_SCOPE)
endfunction()
