/*
 * Escapes text in two passes: the first turns blanks into "+" and other special bytes into %xx,
 * the second turns each "+" into %20. So "a+b c" becomes "a%2bb+c" and then "a%2bb%20c".
 */
#include "game/screens/menus/my_escape_url.hpp"

namespace varnique {

namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

}  // namespace

std::string myEscapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() * 3);
    for (char ch : text) {
        // A plain char may be signed; bytes above 127 would then give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') {
            escaped += '+';
        } else if (byte < 32 || byte > 126 || kReserved.find(ch) != std::string_view::npos) {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        } else {
            escaped += ch;
        }
    }
    // Only blanks became "+" above: a plus of the text is already %2b.
    std::string out;
    out.reserve(escaped.size() + escaped.size() / 2);
    for (char ch : escaped) {
        if (ch == '+')
            out += "%20";
        else
            out += ch;
    }
    return out;
}

}  // namespace varnique
