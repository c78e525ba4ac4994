/*
 * Checks the text that the record writer gives for ordered JSON.
 */
#include "game/core/JsonRecordWriter.h"
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

namespace PTQ {
namespace {

TEST(JsonRecordWriterTest, WritesCompactlyInInsertionOrderWithStandardEscapes) {
    // ordered_json keeps insertion order, so z comes first; plain nlohmann::json would sort it
    // last. Control characters are escaped, while Cyrillic, é and the slash pass through.
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["z"] = -12;
    record["a"] = nlohmann::ordered_json::array();
    record["m"] = nlohmann::ordered_json::object();
    record["text"] = "tab\there \"q\" back\\slash \x1f ёж/é";
    EXPECT_EQ(JsonRecordWriter::ConvertToJsonString(record),
              "{\"z\":-12,\"a\":[],\"m\":{},\"text\":\"tab\\there \\\"q\\\" back\\\\slash \\u001f ёж/é\"}");
}

TEST(JsonRecordWriterTest, BytesThatAreNotUtf8DoNotFailTheWrite) {
    // The stray byte becomes U+FFFD, three bytes in UTF-8, so the result parses again.
    const nlohmann::ordered_json record = {{"word", std::string("ab\xff")}};
    std::string text;
    ASSERT_NO_THROW(text = JsonRecordWriter::ConvertToJsonString(record));
    EXPECT_EQ(text, "{\"word\":\"ab\xef\xbf\xbd\"}");
    EXPECT_EQ(nlohmann::json::parse(text)["word"], "ab\xef\xbf\xbd");
}

} // namespace
} // namespace PTQ
