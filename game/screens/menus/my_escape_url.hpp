#pragma once

#include <string>
#include <string_view>

namespace varnique {

// Escapes text for a link: blanks as %20, control bytes, bytes above 126 and the link's own
// punctuation as %xx with lowercase hex digits.
std::string myEscapeUrl(std::string_view text);

}  // namespace varnique
