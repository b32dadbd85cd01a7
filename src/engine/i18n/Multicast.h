#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of subscribers called in subscription order. Handlers may subscribe or unsubscribe
// (themselves or others) while being called: a handler removed during a call is not called
// later in it, one added during a call waits for the next.
template <typename... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        Token token = nextToken_++;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }

    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    void Invoke(Args... args) {
        std::vector<Token> tokens;
        tokens.reserve(handlers_.size());
        for (const auto& entry : handlers_) {
            tokens.push_back(entry.first);
        }
        for (Token token : tokens) {
            for (const auto& entry : handlers_) {
                if (entry.first == token) {
                    Handler handler = entry.second;  // a copy: the handler may unsubscribe itself
                    handler(args...);
                    break;
                }
            }
        }
    }

    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token nextToken_ = 1;
};

}  // namespace eng
