/*
 * Loads the store's prices once, on first use, and shares them from then on. Read checks that each
 * price and each time step is above zero, so users of Prices need not test for free or negative
 * entries.
 */
#include "content/data/Store.h"

#include <stdexcept>
#include <string>

#include "content/data/DataFiles.h"

namespace content {
namespace {

template <std::size_t N>
std::array<int, N> PositiveInts(const nlohmann::json& list, const char* name) {
    const auto values = list.get<std::array<int, N>>();
    for (int value : values) {
        if (value <= 0) throw std::runtime_error(std::string(name) + " must all be above 0");
    }
    return values;
}

StorePrices Read() {
    StorePrices prices;
    ReadData("store.json", [&](const nlohmann::json& data) {
        prices.levelPrices = PositiveInts<6>(data.at("levelPrices"), "levelPrices");
        prices.characterPrices = PositiveInts<3>(data.at("characterPrices"), "characterPrices");
        const nlohmann::json& seconds = data.at("extraSecondsPerLevel");
        // The order decides the index in extraSecondsPerLevel: magnet is 0 and doubleScore is 3.
        const char* names[] = {"magnet", "jetpack", "doubleCoins", "doubleScore"};
        for (std::size_t i = 0; i < prices.extraSecondsPerLevel.size(); ++i) {
            const float step = seconds.at(names[i]).get<float>();
            if (!(step > 0.0f)) throw std::runtime_error(std::string("extraSecondsPerLevel.") + names[i] + " must be above 0");
            prices.extraSecondsPerLevel[i] = step;
        }
    });
    return prices;
}

}  // namespace

const StorePrices& Prices() {
    // If Read throws, the static stays uninitialised and the next call tries again.
    static const StorePrices prices = Read();
    return prices;
}

}  // namespace content
