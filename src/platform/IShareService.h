#pragma once

#include <string>
#include <vector>

namespace tovarra {

// A link as the social network shows it.
struct SharedLink {
    std::string title;
    std::string description;
    std::string url;
};

// The small surface a social-network SDK offers for sharing.
class IShareService {
public:
    virtual ~IShareService() = default;

    virtual bool isLoggedIn() const = 0;
    // Answers true when the player is logged in afterwards.
    virtual bool Login() = 0;
    // Returns an empty text on success, otherwise the error.
    virtual std::string ShareLink(const SharedLink& link) = 0;
    virtual std::string SendGameRequest(const std::string& title, const std::string& message) = 0;
    // What was shared this run, oldest first.
    virtual const std::vector<SharedLink>& Shared() const = 0;
};

}  // namespace tovarra
