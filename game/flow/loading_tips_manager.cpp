#include "game/flow/loading_tips_manager.h"

#include <algorithm>

void loading_tips_manager::Start() {
    i = 0;
    StartCoroutine("text_to_load", text_to_load());
}

engine::Coroutine loading_tips_manager::text_to_load() {
    for (;;) {
        co_await engine::WaitForSeconds(kSecondsPerTip);
        if (texts.empty()) continue;
        main_text->text = texts.at(static_cast<std::size_t>(i));
        // Only the first two take turns; a single tip stays.
        i = (i + 1) % static_cast<int>(std::min<std::size_t>(texts.size(), 2));
    }
}
