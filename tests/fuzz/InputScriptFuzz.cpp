// Any text as a scripted input file: it parses or names its bad line, and every event it
// gives back is in time order with finite numbers.
#include "harness/InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto events = app::ParseInputScript(in, error);
    if (!events) {
        if (error.empty()) std::abort();
        return 0;
    }
    double last = 0.0;
    for (const app::ScriptEvent& event : *events) {
        if (!std::isfinite(event.time) || event.time < last || !std::isfinite(event.seconds)) std::abort();
        last = event.time;
    }
    return 0;
}
