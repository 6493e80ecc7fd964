#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpOutcome {
    Completed,  // a 2xx status arrived with its body
    TimedOut,   // the transfer's own time-out ran out
    Failed,     // no connection, a broken transfer, or a status outside 2xx
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;
    // Empty when the outcome is Completed.
    std::string error;
    // The headers of the final response, in the order received.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

}  // namespace engine::net
