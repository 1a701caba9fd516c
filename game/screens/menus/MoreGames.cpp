/*
 * Opens the link that belongs to a tile's id, and hides the panel on close.
 */
#include "game/screens/menus/MoreGames.h"

#include "engine/core/GameObject.h"
#include "game/services/Links.h"

void MoreGames::GameClicked(const std::string& id) { OpenLink(MoreGamesLink(id)); }

void MoreGames::OnMoreGamesCross() { gameObject().SetActive(false); }
