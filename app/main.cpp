#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"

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
    if (!options->headless) {
        std::cerr << "lanedash: this build has no window yet; run it headless: lanedash --headless --play --seconds 10\n";
        return 1;
    }
    return app::RunHeadless(*options);
}
