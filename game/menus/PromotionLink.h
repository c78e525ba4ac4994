#pragma once
#include <string>
#include <string_view>

namespace PTQ {

// What a tap on a promotion does: the analytics event, the click sound, then the link, which
// opens only online and only for a web page ("https") or a store page ("market").
class PromotionLink {
public:
    static bool IsAllowed(std::string_view url);
    // event: "app_promotion_clicked"; nameKey: its parameter naming the entry ("app_name").
    static void Follow(const std::string& event, const std::string& nameKey, const std::string& name,
                       const std::string& url);
};

} // namespace PTQ
