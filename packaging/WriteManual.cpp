// Writes the manual page for installing: lanedash_manual VERSION DATE FILE.6
#include <fstream>
#include <iostream>

#include "packaging/Manual.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: lanedash_manual VERSION DATE FILE.6\n";
        return 2;
    }
    std::ofstream out(argv[3]);
    out << app::ManualPage(argv[1], argv[2]);
    if (!out.flush()) {
        std::cerr << "lanedash_manual: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
