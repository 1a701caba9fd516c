#pragma once

#include <map>
#include <stack>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"
#include "game/flow/BaseMenu.h"
#include "game/flow/GameState.h"

// One screen the menu manager can show. In mode Objects it is a menu living in the scene.
// In mode Prefabs no menu exists until the screen is shown, so the entry itself carries the
// state and popup flag; the root its template builds must carry a BaseMenu of that state.
struct MenuEntry {
    ScreenState state = ScreenState::MainMenu;
    bool isPopup = false;
    engine::Template prefab;       // mode Prefabs
    engine::Ref<BaseMenu> object;  // mode Objects

    // Takes the menu's state and popup flag as they are when called.
    static MenuEntry InScene(BaseMenu& menu);
    static MenuEntry FromTemplate(ScreenState state, bool isPopup, engine::Template prefab);
};

// Owns the screens of the game scene and the navigation stack of their states.
// Screens change only through it, and every change goes through GameManager's states.
class MenuManager : public engine::Behaviour {
public:
    enum class Mode : int {
        Prefabs = 0,  // a screen is built when shown and destroyed when hidden
        Objects = 1,  // a screen lives in the scene and is only switched on and off
    };

    std::vector<MenuEntry> menus;
    Mode mode = Mode::Prefabs;

    static engine::Ref<MenuManager> Instance();

    // Opens the screen of the state over the current one and resumes time. A state without
    // a menu changes nothing else.
    void PushMenu(ScreenState state);
    // Goes back one screen. Throws std::out_of_range when no screen is left to go back to;
    // popping the last one still hides it.
    void PopMenu();
    // Forgets the history, also the one saved for this scene; the screens stay as they are.
    void PurgeNavigationStack();
    // The navigation stack, bottom first.
    std::vector<ScreenState> navigationStates() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildTables();
    void TakeSavedNavigationStack();
    const MenuEntry& MenuOf(ScreenState state) const;
    ScreenState TopState() const;
    void Open(ScreenState state);
    void Enter(ScreenState state);
    void Show(const MenuEntry& entry);
    void Hide(const MenuEntry& entry);
    engine::Ref<BaseMenu> CreateCopy(const MenuEntry& entry);

    static engine::Ref<MenuManager> instance;

    engine::Ref<engine::GameObject> cam;  // the canvas that holds created screens
    std::map<ScreenState, MenuEntry> menuTable;
    std::stack<ScreenState> navigationStack;  // top is the current screen
    std::map<ScreenState, engine::Ref<BaseMenu>> createdMenus;
};
