# Reads README.md and the Unix manual page and writes their shell examples, each "$ command" line of
# a ```console block or a .Bd -literal display, to a script (-v script=FILE), and the lines under
# them, up to the next command or the end of the block, to -v expected=FILE; for each command, the
# file it came from goes to -v sources=FILE. The page's escapes are read as mandoc renders them.
FNR == 1 {
    page = FILENAME !~ /\.md$/
    in_block = 0
    in_example = 0
}

function unescaped(line) {
    gsub(/\\&/, "", line)
    gsub(/\\-/, "-", line)
    gsub(/\\\(dq/, "\"", line)
    gsub(/\\e/, "\\", line)
    return line
}

{
    line = $0
    if (!page && line ~ /^```console$/ || page && line ~ /^\.Bd -literal/) {
        in_block = 1
        in_example = 0
        next
    }
    if (!page && line ~ /^```$/ || page && line ~ /^\.Ed$/) {
        in_block = 0
        next
    }
    if (!in_block) {
        next
    }
    if (page) {
        line = unescaped(line)
    }
    if (line ~ /^\$ /) {
        print substr(line, 3) > script
        print FILENAME > sources
        in_example = 1
    } else if (in_example) {
        print line > expected
    }
}
