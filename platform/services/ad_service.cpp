/*
 * Ties one shared ad client, created on first request, to the world's frame loop: its answers go
 * out in BeginFrame and its card is drawn in GuiPass.
 */
#include "platform/services/ad_service.h"

#include "platform/core/world.h"
#include "platform/services/ad_card.h"
#include "platform/ui/gui.h"

namespace holdout {

AdService::~AdService() {
    if (client_) client_->Detach();
}

std::shared_ptr<AdClient> AdService::GetClient(World& world, std::string_view network) {
    AdService& service = world.Get<AdService>();
    // Once the client exists, the network name of a later call is ignored.
    if (!service.client_) service.client_ = std::make_shared<AdClient>(world, std::string(network), service.mode_);
    return service.client_;
}

void AdService::SetMode(AdMode mode) {
    mode_ = mode;
    if (client_) client_->SetMode(mode);
}

void AdService::BeginFrame() {
    if (client_) client_->Deliver();
}

void AdService::GuiPass() {
    Gui* gui = world_.Find<Gui>();
    if (client_ && gui) DrawAdCard(*client_, *gui);
}

}  // namespace holdout
