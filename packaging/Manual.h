#pragma once

#include <string>
#include <string_view>

namespace app {

// The manual page in roff for section 6, its options from the table --help prints.
std::string ManualPage(std::string_view version, std::string_view date);

}  // namespace app
