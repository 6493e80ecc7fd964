#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

// Form POSTs over libcurl's multi interface. Nothing blocks: Poll moves every transfer on as far as
// its sockets allow and returns at once, so the frame loop can call it each frame. One thread only.
class HttpClient {
public:
    using Handle = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer (a POST or a GET, as the request says); the first bytes go out on the next Poll.
    Handle Post(const HttpRequest& request);
    void Poll();
    // The response once the transfer has ended (handed out once), else nullopt. An unknown handle
    // reads as a failed transfer.
    std::optional<HttpResponse> Take(Handle handle);
    // Drops a transfer that nobody waits for any more.
    void Cancel(Handle handle);
    std::size_t ActiveCount() const;
    // Waits at most milliseconds for socket activity, then polls. For tests and tools that have no
    // frame loop; the game never calls it.
    void WaitForActivity(int milliseconds);

    // application/x-www-form-urlencoded: unreserved characters as they are, blank as '+', every other
    // byte as %XX.
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
    // multipart/form-data: the fields, then the files, each part between lines of the boundary.
    static std::string EncodeMultipart(const HttpRequest& request, const std::string& boundary);

private:
    struct Transfer;
    void Finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;
    Handle nextHandle_ = 1;
    std::map<Handle, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::net
