/*
 * Gives screens a default way back, popping the current menu, which a screen may override.
 */
#include "game/flow/BaseMenu.h"

#include "game/flow/MenuManager.h"

void BaseMenu::BackBtnPressed() { MenuManager::Instance()->PopMenu(); }
