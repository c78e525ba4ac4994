/*
 * Subscribes to an ad object's events and appends one line of text to heard for each, so a test
 * can compare the whole sequence. Error events carry their code and displayed carries the
 * placement name.
 */
#include "tests/platform/ads/AdJournal.h"

namespace platform {

void AdJournal::Listen(AdObject& ad) {
    AdObject::Listener listener;
    listener.loaded = [this](const AdInfo&) { heard.push_back("loaded"); };
    listener.loadFailed = [this](const AdError& error) { heard.push_back("loadFailed " + std::to_string(error.code)); };
    listener.displayed = [this](const AdInfo& info) { heard.push_back("displayed " + info.placementName); };
    listener.displayFailed = [this](const AdError& error, const AdInfo&) {
        heard.push_back("displayFailed " + std::to_string(error.code));
    };
    listener.clicked = [this](const AdInfo&) { heard.push_back("clicked"); };
    listener.closed = [this](const AdInfo&) { heard.push_back("closed"); };
    listener.rewarded = [this](const AdInfo&) { heard.push_back("rewarded"); };
    // The callbacks capture this and hang on the current lifetime, which Forget replaces without
    // emptying heard.
    ad.SetListener(lifetime->Token(), std::move(listener));
}

} // namespace platform
