// Logging of the ONVIF client library: one category, and the masking that
// keeps credentials out of every line.
#pragma once

#include <QLoggingCategory>
#include <string>
#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(lcCamlex)

namespace camlex {

// The URL with its user information (user name and password) replaced by
// "***"; texts that are not URLs come back unchanged.
std::string maskUrlCredentials(std::string_view url);

}  // namespace camlex
