#include <iostream>
#include <string>
#include <vector>

#include "app/DataCheck.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowedRun.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "lanedash: " << error << "\n" << app::kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << app::kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "lanedash " << LANEDASH_VERSION << "\n";
        return 0;
    }
    // Before the saved progress is opened: a bad table must not start a game that could save.
    if (!app::ReadDataTablesAtStart(*options)) return 3;
    return options->headless ? app::RunHeadless(*options) : app::RunWindowed(*options);
}
