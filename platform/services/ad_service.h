#pragma once

#include <memory>
#include <string_view>

#include "platform/core/system.h"
#include "platform/services/ad_client.h"

namespace holdout {

class World;

// The world's advertising service: it hands out the ad client, delivers the client's answers
// at the start of each frame and draws the client's card in the GUI pass. The client is
// shared, so a holder that outlives the world (the game's hooks keep theirs for the process)
// keeps a valid, silent client.
class AdService : public System {
public:
    explicit AdService(World& world) : world_(world) {}
    ~AdService() override;

    // The client for the named network. The local client stands in for any network; every
    // call in one world returns the same client, so what it loaded survives scene loads.
    static std::shared_ptr<AdClient> GetClient(World& world, std::string_view network);

    // Set before the game asks for the client (the --ads option); also changes a client
    // already handed out. Ok by default.
    void SetMode(AdMode mode);

    const AdClient* Client() const { return client_.get(); }  // null until the game asked for it

    void BeginFrame() override;
    void GuiPass() override;  // the card, when the world has a GUI pass

private:
    World& world_;
    AdMode mode_ = AdMode::Ok;
    std::shared_ptr<AdClient> client_;
};

}  // namespace holdout
