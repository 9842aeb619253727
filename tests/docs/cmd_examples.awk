# Reads the Windows read-me and the HTML manual and writes their cmd.exe examples as a batch file
# (-v batch=FILE) that runs each in the folder its prompt names, as in "C:\folder>command", with
# each C:\ of the prompt and the command taken as C:\NAME\ with -v under=NAME; the lines under a
# prompt, up to a blank line or the end of the display, are what it prints (-v expected=FILE), and
# each prompt's folder goes to -v folders=FILE. A batch file takes %%m for
# the %m that is typed at the prompt.
BEGIN {
    printf "@echo off\r\n" > batch
}

FNR == 1 {
    html = FILENAME ~ /\.html$/
    in_example = 0
}

# The text with each C:\ that it names as C:\under\, with -v under.
function moved(text, rest, result, at) {
    if (under == "") {
        return text
    }
    rest = text
    result = ""
    while ((at = index(rest, "C:\\")) > 0) {
        result = result substr(rest, 1, at + 2) under "\\"
        rest = substr(rest, at + 3)
    }
    return result rest
}

function doubled_loop_variables(command, rest, result) {
    rest = command
    result = ""
    while (match(rest, /%[a-z]([^A-Za-z0-9_%]|$)/)) {
        result = result substr(rest, 1, RSTART - 1) "%%" substr(rest, RSTART + 1, 1)
        rest = substr(rest, RSTART + 2)
    }
    return result rest
}

{
    line = $0
    sub(/\r$/, "", line)
    ends_display = html && line ~ /<\/pre>/
    if (html) {
        gsub(/<[^>]*>/, "", line)
        gsub(/&gt;/, ">", line)
        gsub(/&lt;/, "<", line)
        gsub(/&quot;/, "\"", line)
        gsub(/&#x27;/, "'", line)
        gsub(/&amp;/, "\\&", line)
    }
    sub(/^[ \t]+/, "", line)
    if (line ~ /^C:\\[^>]*>/) {
        prompt_end = index(line, ">")
        folder = substr(line, 1, prompt_end - 1)
        printf "cd /d %s\r\n%s\r\n", moved(folder), moved(doubled_loop_variables(substr(line, prompt_end + 1))) > batch
        print folder > folders
        in_example = 1
    } else if (line == "" || line ~ /^PS /) {
        in_example = 0
    } else if (in_example) {
        print line > expected
    }
    if (ends_display) {
        in_example = 0
    }
}
