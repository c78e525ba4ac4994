#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unicode/coll.h>

namespace engine {

// Sort order of a language ("en", "ru", "pt"): Russian ё sorts with е, Portuguese água
// beside agua. Case-sensitive at the last level, as word lists expect. Comparing is
// thread-safe; one collator per language is made once and shared.
class TextCollator {
public:
    static const TextCollator& For(std::string_view language);

    explicit TextCollator(std::string_view language);
    ~TextCollator();
    TextCollator(const TextCollator&) = delete;
    TextCollator& operator=(const TextCollator&) = delete;

    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;
    bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
    const std::string& Language() const { return language; }

private:
    std::string language;
    std::unique_ptr<icu::Collator> collator;
};

} // namespace engine
