#pragma once

#include <string>

namespace game {

// What the backend client sees of the account service above it: the login state, the id and token
// the requests are signed with, and the logins it starts. Bound at start-up through BackendAccount.
class IBackendAccount {
public:
    virtual ~IBackendAccount() = default;

    virtual bool IsSornLoggedIn() const = 0;
    virtual int GetUserId() const = 0;
    virtual std::string GetToken() const = 0;
    virtual void SornLogin(bool showLoading, bool showBlackLoading) = 0;
    virtual void SornLogout() = 0;
};

}  // namespace game
