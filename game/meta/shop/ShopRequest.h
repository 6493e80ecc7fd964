#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// The store purchase or rewarded video a view is waiting for. While one is pending the view's
// buttons ignore taps; a product pending in another view is refused by the bridge, with the toast.
// The answer always reaches onDone, on the main thread, even when the view that asked has gone: the
// caller grants what happened there and touches the view only through a checked reference.
class ShopRequest {
public:
    bool Pending() const { return *pending_; }
    // False (nothing asked) while another request of this view, or the product anywhere, is pending.
    bool Buy(const std::string& sku, std::function<void(bool success)> onDone);
    // False when a request is pending or no video is loaded.
    bool ShowVideo(std::string_view placement, std::function<void(bool watched)> onDone);

private:
    std::function<void(bool)> Finish(std::function<void(bool)> onDone);

    std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};

}  // namespace game
