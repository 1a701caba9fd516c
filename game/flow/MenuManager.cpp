/*
 * Shows and hides the screens of a game scene and keeps the stack of states that a step back
 * follows. Start builds a lookup table from the menu list, takes over a stack saved for the scene
 * if there is one, and shows either its top or the initial state. Pushing and popping both end in
 * Enter, which announces the change, shows the screen and then moves the current state on. Show
 * and Hide carry the difference between the modes, so the navigation code above them need not know
 * whether a screen is switched or built.
 */
#include "game/flow/MenuManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"

using engine::Ref;

Ref<MenuManager> MenuManager::instance;

namespace {

std::string NameOf(ScreenState state) { return std::string(ToString(state)); }

// MenuWillAppear may run while the object is still off, so work that needs it active belongs in
// MenuDidAppear.
void Appear(BaseMenu& menu) {
    menu.MenuWillAppear();
    menu.gameObject().SetActive(true);
    menu.MenuDidAppear();
}

void Disappear(BaseMenu& menu) {
    menu.MenuWillDisappear();
    menu.gameObject().SetActive(false);
    menu.MenuDidDisappear();
}

}  // namespace

MenuEntry MenuEntry::InScene(BaseMenu& menu) { return {menu.state, menu.isPopup, {}, Ref<BaseMenu>(menu)}; }

MenuEntry MenuEntry::FromTemplate(ScreenState state, bool isPopup, engine::Template prefab) {
    return {state, isPopup, std::move(prefab), nullptr};
}

Ref<MenuManager> MenuManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<MenuManager>();
    return instance;
}

void MenuManager::Awake() {
    if (engine::FindGameObjectsWithTag("MenuManager").size() > 1) engine::Destroy(gameObject());
    // Listens from the start; a state change needs nothing from the menu manager yet.
    GameManager::Instance()->GameStateChanged.Add([](ScreenState) {});
}

void MenuManager::Start() {
    engine::Screen::LockPortrait();
    BuildTables();
    TakeSavedNavigationStack();
    // In mode Objects this leaves every scene menu off before one is shown. In mode Prefabs
    // nothing has been built yet, and Hide returns at once.
    for (const auto& [state, entry] : menuTable) Hide(entry);
    if (navigationStack.empty()) {
        PushMenu(GameManager::Instance()->initialState);
    } else {
        // The restored top is already on the stack, so it is shown directly; PushMenu would add it
        // a second time.
        Show(MenuOf(navigationStack.top()));
    }
}

void MenuManager::BuildTables() {
    menuTable.clear();
    createdMenus.clear();
    for (const MenuEntry& entry : menus) {
        // emplace leaves an existing entry alone and reports false, which turns a state listed
        // twice into an error here instead of a menu that is quietly ignored.
        if (!menuTable.emplace(entry.state, entry).second) {
            throw std::invalid_argument("two menus for state " + NameOf(entry.state));
        }
        // A scene menu wakes up once here, so it is ready before it is first shown.
        if (mode == Mode::Objects) {
            entry.object->gameObject().SetActive(true);
            entry.object->gameObject().SetActive(false);
        }
    }
}

void MenuManager::TakeSavedNavigationStack() {
    auto& saved = GameManager::Instance()->navigationManager.navigationStacks;
    const auto found = saved.find(engine::SceneManager::GetActiveSceneName());
    if (found == saved.end()) {
        navigationStack = {};
        return;
    }
    // The saved stack is moved out and its entry erased, so it serves one start only. Without a
    // new save, the next start begins at the initial state.
    navigationStack = std::move(found->second);
    saved.erase(found);
}

void MenuManager::PushMenu(ScreenState state) {
    if (menuTable.contains(state)) {
        Open(state);
    } else {
        // Some states have no menu on purpose; such a push is dropped.
        engine::Log::Warning("PushMenu(" + NameOf(state) + ") dropped: no menu for state " + NameOf(state));
    }
    // Every push resumes a paused game, a dropped one too.
    engine::Time::SetTimeScale(1.0f);
}

void MenuManager::Open(ScreenState state) {
    // This has to come before the push, while top() is still the screen being left. A popup skips
    // it and lies over that screen.
    if (!MenuOf(state).isPopup && !navigationStack.empty()) Hide(MenuOf(navigationStack.top()));
    navigationStack.push(state);
    try {
        Enter(state);
    } catch (...) {
        // A screen that failed to open is not part of the history.
        navigationStack.pop();
        throw;
    }
}

// With MainMenu and STORE on the stack, STORE is hidden and removed and MainMenu is entered again.
// When the closed screen was a popup, the one below was never hidden, yet it still gets its appear
// calls once more.
void MenuManager::PopMenu() {
    Hide(MenuOf(TopState()));
    navigationStack.pop();
    Enter(TopState());
}

void MenuManager::PurgeNavigationStack() {
    navigationStack = {};
    GameManager::Instance()->navigationManager.navigationStacks.erase(engine::SceneManager::GetActiveSceneName());
}

const MenuEntry& MenuManager::MenuOf(ScreenState state) const {
    const auto found = menuTable.find(state);
    if (found == menuTable.end()) throw std::out_of_range("no menu for state " + NameOf(state));
    return found->second;
}

ScreenState MenuManager::TopState() const {
    if (navigationStack.empty()) throw std::out_of_range("navigation stack is empty");
    return navigationStack.top();
}

void MenuManager::Enter(ScreenState state) {
    // Listeners of the change still see the old state as current.
    const Ref<GameManager> game = GameManager::Instance();
    game->ChangeGameStateTo(state);
    // The menu's appear calls also run before currentState moves. If showing throws, currentState
    // keeps its old value, which fits the history that Open restores.
    Show(MenuOf(state));
    game->previousState = game->currentState;
    game->currentState = state;
}

void MenuManager::Show(const MenuEntry& entry) {
    if (mode == Mode::Objects) {
        Appear(*entry.object);
        return;
    }
    // A copy still exists when a popup that lay over it closes, so it is used again rather than
    // built twice.
    if (const auto created = createdMenus.find(entry.state); created != createdMenus.end()) {
        Appear(*created->second);
        return;
    }
    const Ref<BaseMenu> copy = CreateCopy(entry);
    Appear(*copy);
    createdMenus[entry.state] = copy;
}

void MenuManager::Hide(const MenuEntry& entry) {
    if (mode == Mode::Objects) {
        Disappear(*entry.object);
        return;
    }
    const auto created = createdMenus.find(entry.state);
    if (created == createdMenus.end()) return;
    // Keeps its own reference, because erasing the map entry invalidates the iterator while the
    // object is still needed for Destroy.
    const Ref<BaseMenu> copy = created->second;
    Disappear(*copy);
    createdMenus.erase(entry.state);
    engine::Destroy(copy->gameObject());
}

Ref<BaseMenu> MenuManager::CreateCopy(const MenuEntry& entry) {
    engine::GameObject& root = engine::Instantiate(entry.prefab);
    const Ref<BaseMenu> copy = root.GetComponent<BaseMenu>();
    // The entry's state is only a promise about what the template builds. On a mismatch the new
    // root is removed before the throw, so a wrong screen does not stay in the scene.
    if (!copy || copy->state != entry.state) {
        engine::Destroy(root);
        throw std::logic_error("template '" + entry.prefab.name + "' does not build the menu of " +
                               NameOf(entry.state));
    }
    cam = engine::FindWithTag("Canvas");
    engine::Transform& placement = root.transform();
    // The scale and position below are local, so they count from the canvas only once it is the
    // parent.
    placement.SetParent(&cam->transform(), false);
    placement.SetLocalScale(glm::vec3(1.0f));
    placement.SetLocalPosition(glm::vec3(0.0f));
    return copy;
}

// A std::stack cannot be walked, so a copy is emptied from the top and the result reversed:
// MainMenu then STORE come off as STORE, MainMenu and are returned in the order they were pushed.
std::vector<ScreenState> MenuManager::navigationStates() const {
    std::vector<ScreenState> states;
    for (std::stack<ScreenState> rest = navigationStack; !rest.empty(); rest.pop()) states.push_back(rest.top());
    return {states.rbegin(), states.rend()};
}
