#pragma once

#include <memory>
#include <string_view>

#include "platform/core/system.h"
#include "platform/services/ad_client.h"

namespace holdout {

class World;

// The world's advertising service: it hands out the ad client and delivers the client's
// answers at the start of each frame. The client is shared, so a holder that outlives the
// world (the game's hooks keep theirs for the process) keeps a valid, silent client.
class AdService : public System {
public:
    explicit AdService(World&) {}
    ~AdService() override;

    // The client for the named network. The local client stands in for any network; every
    // call in one world returns the same client, so what it loaded survives scene loads.
    static std::shared_ptr<AdClient> GetClient(World& world, std::string_view network);

    // Set before the game asks for the client (the --ads option); also changes a client
    // already handed out. Ok by default.
    void SetMode(AdMode mode);

    // For the renderer's house card; null until the game asked for it.
    const AdClient* Client() const { return client_.get(); }

    void BeginFrame() override;

private:
    AdMode mode_ = AdMode::Ok;
    std::shared_ptr<AdClient> client_;
};

}  // namespace holdout
