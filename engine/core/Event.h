#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers called in the order they were added.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Invoke(Args... args) const {
        const auto snapshot = handlers_;  // a handler may add or remove handlers
        for (const auto& [id, handler] : snapshot) handler(args...);
    }
    std::size_t count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace engine
