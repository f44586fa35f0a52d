/*
 * Reads the game's links, mail address and share authority from the settings and falls back to the
 * built-in defaults. An empty value is replaced first; links and the mail address must then pass a
 * shape check, and a failure logs a warning and gives the default. The checks look only at the
 * text and contact no server.
 */
#include "game/core/app_links.hpp"

#include <cctype>
#include <cstring>

#include "engine/core/log.hpp"

namespace varnique::app_links {
namespace {

bool isHostCharacter(unsigned char c) {
    // The parameter is unsigned because std::isalnum is undefined for negative values, which a
    // plain char above 127 can have.
    return std::isalnum(c) || c == '-' || c == '.';
}

// What a path, query or fragment may hold unescaped; '%' only before two hexadecimal digits.
bool isLinkCharacter(unsigned char c) {
    return std::isalnum(c) || std::strchr("-._~/?#&=+:@,;!*()$'", c) != nullptr;
}

bool hasHostShape(const std::string& host) {
    // At least one inner dot is required, so "a.example" passes while "localhost", ".example" and
    // "a..example" fail.
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.front() == '-' ||
        host.find("..") != std::string::npos || host.find('.') == std::string::npos)
        return false;
    for (char c : host)
        if (!isHostCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string read(const eng::Settings& settings, const char* key, const char* fallback) {
    std::string value = settings.getString(key, fallback);
    return value.empty() ? std::string(fallback) : value;
}

std::string checked(const eng::Settings& settings, const char* key, const char* fallback,
                    bool (*ok)(const std::string&), const char* what) {
    std::string value = read(settings, key, fallback);
    if (ok(value)) return value;
    // The warning names the key but leaves out the rejected value.
    eng::logWarning(std::string("The setting ") + key + " is not " + what + "; the default is used");
    return fallback;
}

}  // namespace

bool isHttpsLink(const std::string& value) {
    const std::string scheme = "https://";
    if (value.size() > 2000 || value.compare(0, scheme.size(), scheme) != 0) return false;
    std::size_t hostEnd = value.find_first_of("/?#", scheme.size());
    std::string host = value.substr(scheme.size(), hostEnd - scheme.size());
    if (!hasHostShape(host)) return false;
    for (std::size_t i = hostEnd == std::string::npos ? value.size() : hostEnd; i < value.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '%') {
            // Both digits must lie inside the text, so a link ending in "%4" fails. After a good
            // escape the index skips the digits, and the loop's own step moves past the last one.
            if (i + 2 >= value.size() || !std::isxdigit(static_cast<unsigned char>(value[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(value[i + 2])))
                return false;
            i += 2;
        } else if (!isLinkCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool isMailAddress(const std::string& value) {
    std::size_t at = value.find('@');
    // The position of the first '@' equals the length of the local part, which must be 1 to 64. A
    // second '@' ends up in the domain and fails the host check there.
    if (value.size() > 254 || at == std::string::npos || at == 0 || at > 64) return false;
    std::string local = value.substr(0, at), domain = value.substr(at + 1);
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) return false;
    // Nothing that could end the address inside a link: no '?', '&', '%', '=', blank or control.
    for (char c : local)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-' && c != '+')
            return false;
    return hasHostShape(domain);
}

std::string storePageLink(const eng::Settings& s) {
    return checked(s, kStorePageLinkKey, kStorePageLinkDefault, isHttpsLink, "a well-formed https link");
}

std::string moreGamesLink(const eng::Settings& s) {
    return checked(s, kMoreGamesLinkKey, kMoreGamesLinkDefault, isHttpsLink, "a well-formed https link");
}

std::string feedbackAddress(const eng::Settings& s) {
    return checked(s, kFeedbackAddressKey, kFeedbackAddressDefault, isMailAddress, "a mail address");
}

std::string shareAuthority(const eng::Settings& s) {
    // Gets only the empty-value fallback, with no shape check, so a stored authority is passed on
    // as written.
    return read(s, kShareAuthorityKey, kShareAuthorityDefault);
}

}  // namespace varnique::app_links
