# cmake -DINPUT=FILE -DOUTPUT=FILE -P manual_html.cmake: the manual as mandoc writes it in HTML, made
# for reading on Windows: section titles that do not look like links, the code table in a fixed
# font with room before its texts, and Windows line ends.
file(READ "${INPUT}" text)
string(REPLACE "</style>" "  a.permalink { color: inherit; text-decoration: none; }
    table.Bl-column tr + tr td:first-child { font-family: monospace; white-space: pre; padding-right: 3em; }
  </style>" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
