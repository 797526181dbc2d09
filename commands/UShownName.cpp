/*
 * Makes a name fit for one line of a message: control bytes become visible escapes, and all other
 * bytes pass unchanged, those above 127 included.
 */
#include "commands/UShownName.h"

std::string ShownName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) {
            shown.push_back(c);
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            // Byte 27 becomes \x1B: high half 1, low half 11.
            shown += "\\x";
            shown.push_back(Hex[code >> 4]);
            shown.push_back(Hex[code & 15]);
        }
    }
    return shown;
}
