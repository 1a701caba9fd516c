/*
 * Fills a StorePrices from a table, giving each number read a range.
 */
#include "content/data/Store.h"

namespace content {
namespace {

constexpr int kHighestPrice = 10000000;

// The array's size is also both arguments to Items, so the caller's template argument sets how
// many prices are asked for: six levels, three characters.
template <std::size_t N>
std::array<int, N> Prices(const DataField& list) {
    std::array<int, N> prices{};
    const std::vector<DataField> items = list.Items(N, N);
    for (std::size_t i = 0; i < N; ++i) prices[i] = items[i].Int(1, kHighestPrice);
    return prices;
}

}  // namespace

StorePrices ReadStorePrices(const DataField& table) {
    StorePrices prices;
    prices.levelPrices = Prices<6>(table["levelPrices"]);
    prices.characterPrices = Prices<3>(table["characterPrices"]);
    const DataField seconds = table["extraSecondsPerLevel"];
    // The order here is the order of the slots: magnet fills 0, doubleScore fills 3.
    const char* names[] = {"magnet", "jetpack", "doubleCoins", "doubleScore"};
    for (std::size_t i = 0; i < prices.extraSecondsPerLevel.size(); ++i) {
        // Six levels of at most a minute each.
        prices.extraSecondsPerLevel[i] = seconds[names[i]].Float(0.1f, 60.0f);
    }
    return prices;
}

}  // namespace content
