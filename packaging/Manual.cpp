/*
 * Builds the manual page as one string: a title line, fixed sections, an entry for each row of the
 * option table, then the files and exit codes. Text from the table passes through Roff(), while
 * the fixed text is already roff and escapes its own dashes and fonts.
 */
#include "packaging/Manual.h"

#include "app/Options.h"

namespace app {
namespace {

// Text as roff shows it: a dash as a minus, so it can be searched for and copied, and no
// line taken for a request.
std::string Roff(std::string_view text) {
    // As an example, "--seed" becomes "\-\-seed".
    std::string out;
    for (const char c : text) {
        if (c == '-') out += "\\-";
        else if (c == '\\') out += "\\e";
        else out += c;
    }
    // A leading dot or quote would make roff read the line as a request; "\&" prints nothing but
    // takes the first place. Only the start of the text is checked, so this covers text of a
    // single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// Name and alias come out bold and the argument italic, each switching back to roman so the style
// does not run on. Alias and argument are left out, with their separators, when empty.
std::string OptionLine(const OptionRow& row) {
    std::string line = "\\fB" + Roff(row.name) + "\\fR";
    if (!row.alias.empty()) line += ", \\fB" + Roff(row.alias) + "\\fR";
    if (!row.argument.empty()) line += " \\fI" + Roff(row.argument) + "\\fR";
    return line;
}

}  // namespace

std::string ManualPage(std::string_view version, std::string_view date) {
    std::string page = ".TH LANEDASH 6 \"" + std::string(date) + "\" \"lanedash " + std::string(version) + "\" \"Games\"\n";
    page +=
        ".SH NAME\n"
        "lanedash \\- 3D endless runner for portrait screens\n"
        ".SH SYNOPSIS\n"
        ".B lanedash\n"
        "[\\fIoptions\\fR]\n"
        ".SH DESCRIPTION\n"
        "An endless runner for screens held upright: swipe to jump, roll and change between three lanes\n"
        "past trains and barricades, collect coins and power-ups and ride the unicorn.\n"
        "It opens a portrait window that may be resized or made full screen (F11), and plays with a mouse\n"
        "or a touch screen (drag to swipe), the keyboard (the arrows or WASD swipe, Space is the double tap,\n"
        "Escape is the back key) or a gamepad.\n"
        ".PP\n"
        "With \\fB\\-\\-headless\\fR it runs without a window at a fixed frame time, for tests.\n"
        ".SH OPTIONS\n";
    for (const OptionRow& row : OptionTable()) {
        // .TP takes the next line as the entry's label and what follows as its indented text, so
        // the option must stay on one line and the help must start a new one.
        page += ".TP\n" + OptionLine(row) + "\n" + Roff(row.help);
        // The range names just the first word of the argument: "A B" gives "A". Without a space,
        // find() returns npos and substr() keeps the whole argument.
        if (!row.range.empty()) {
            page += "; \\fI" + Roff(row.argument.substr(0, row.argument.find(' '))) + "\\fR: " + Roff(row.range);
        }
        // Ends the sentence for both cases, with or without a range, so the table's texts need no
        // full stop of their own.
        page += ".\n";
    }
    // Nothing here comes from the option table, so a change to the folders or exit codes has to be
    // made in this text as well.
    page +=
        ".SH FILES\n"
        ".TP\n"
        ".I $XDG_DATA_HOME/lanedash\n"
        "The saved progress, settings and analytics events, when \\fBXDG_DATA_HOME\\fR is an absolute path;\n"
        "else \\fI~/.local/share/lanedash\\fR, the home folder taken from \\fBHOME\\fR or else from the user\n"
        "database. With neither, the game asks for \\fB\\-\\-data\\-dir\\fR. Delete the folder to start afresh.\n"
        ".TP\n"
        ".I $XDG_CACHE_HOME/lanedash\n"
        "The linked GL programs of the window, so later starts need not compile them; else\n"
        "\\fI~/.cache/lanedash\\fR. It may be deleted at any time.\n"
        ".SH EXIT STATUS\n"
        ".TP\n0\nThe game was closed or the run ended.\n"
        ".TP\n1\nNo window could be opened, or a picture could not be saved.\n"
        ".TP\n2\nA flag, its value or the input script was wrong, no folder for the saved progress was found,\n"
        "or the report could not be written.\n"
        ".TP\n3\nAnother copy of the game runs with the same data folder.\n"
        ".TP\n4\nA data table built into the program is damaged.\n";
    return page;
}

}  // namespace app
