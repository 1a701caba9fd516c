/*
 * Maps a character number to its purchase entry in the preferences, and makes buying one a single
 * step with the payment and the selection.
 */
#include "game/progress/CharacterOwnership.h"

#include <array>
#include <cstddef>

#include "engine/platform/PlayerPrefs.h"
#include "game/progress/GameStats.h"

namespace {

// The persisted purchase keys of characters 1, 2 and 3.
constexpr std::array<const char*, kCharacterCount> kPurchaseKeys{nullptr, "Purchase", "Purchase2", "Purchase3"};

// Keeps 0, whose key is null, and numbers outside the table away from the lookups.
bool Buyable(int character) { return character >= 1 && character < kCharacterCount; }

}  // namespace

bool IsCharacterOwned(int character) {
    if (character == 0) return true;
    if (!Buyable(character)) return false;
    return engine::PlayerPrefs::GetInt(kPurchaseKeys.at(static_cast<std::size_t>(character))) == 1;
}

void SetCharacterOwned(int character) {
    if (Buyable(character)) engine::PlayerPrefs::SetInt(kPurchaseKeys.at(static_cast<std::size_t>(character)), 1);
}

bool BuyCharacter(GameStats& stats, int character, int price) {
    // Opened before the balance is read, so coins, ownership and selection are committed together.
    engine::PlayerPrefs::Transaction purchase;
    if (stats.CoinsCount() < price) return false;
    stats.AddCoins(-price);
    SetCharacterOwned(character);
    stats.SetPlayerSelect(character);
    return true;
}
