/*
 * Turns an exception thrown while the data tables are fetched into a false return, after a line on
 * stderr and, unless the run is headless, a message box that carries the same exception text.
 */
#include "app/DataCheck.h"

#include <exception>
#include <iostream>

#include "content/data/DataTables.h"
#include "engine/window/SdlMessageBox.h"

namespace app {

bool ReadDataTablesAtStart(const Options& options) {
    try {
        content::Tables();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "lanedash: the game's data is damaged: " << e.what() << "\n";
        if (!options.headless) {
            engine::ShowErrorMessage("Lane Dash cannot start",
                                     std::string("The game's data is damaged, so it cannot start. Installing it again "
                                                 "should mend it.\n\n") +
                                         e.what());
        }
        return false;
    }
}

}  // namespace app
