/*
 * Turns the command line into a process exit code. Options are parsed, help and version are
 * answered, the data folder is settled and the data tables are checked, in that order, before a
 * headless or windowed run takes over. Any step that fails returns its own code, so the run can
 * count on a named folder and tables that passed.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/DataCheck.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowedRun.h"
#include "engine/platform/DataFolder.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "lanedash: " << error << "\n" << app::Usage();
        return 2;
    }
    // Answered before the folder lookup, so help and version work even without a home folder.
    if (options->help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "lanedash " << LANEDASH_VERSION << "\n";
        return 0;
    }
    if (options->dataDir.empty()) {
        const std::optional<std::filesystem::path> folder = engine::DefaultDataFolder("lanedash");
        if (!folder) {
            std::cerr << "lanedash: no folder for the saved progress: XDG_DATA_HOME is not an absolute path, HOME is "
                         "not set and the user has no home folder; name one with --data-dir DIR\n";
            return 2;
        }
        options->dataDir = folder->string();
    }
    // Before the saved progress is opened: a bad table must not start a game that could save.
    if (!app::ReadDataTablesAtStart(*options)) return app::kDamagedDataExitCode;
    return options->headless ? app::RunHeadless(*options) : app::RunWindowed(*options);
}
