#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Recorded callbacks as "<label>.<Callback>", in the order they ran.
using Events = std::vector<std::string>;

// The events whose callback is one of those listed (all when none are); empties the log.
inline Events TakeEvents(Events& events, std::initializer_list<std::string_view> callbacks = {}) {
    Events taken;
    for (const std::string& e : events) {
        const std::string_view callback = std::string_view(e).substr(e.find('.') + 1);
        if (callbacks.size() == 0 || std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) {
            taken.push_back(e);
        }
    }
    events.clear();
    return taken;
}
