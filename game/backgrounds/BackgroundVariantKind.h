#pragma once

namespace PTQ {

// Which configuration of the background handler a scene gets: the game's own, or one of the
// capture tools of the developer builds (--backgrounds capture|campaign).
enum class BackgroundVariantKind { Regular, Screenshot, AdCampaign };

} // namespace PTQ
