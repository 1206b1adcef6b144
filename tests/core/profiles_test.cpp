// Reading and writing server profile records and their store document.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "profiles/profiles.hpp"
#include "core/failure.hpp"

namespace {

using gx::Json;
using Members = std::vector<std::pair<std::string, std::string>>;  // key, raw JSON value

// Feeds profile records to the reader and writer as text in memory, without files or processes.
// Most reader cases start from one valid twelve-member record, change a single member and pass the
// result down two paths: as a parsed JSON value to read_profile, and wrapped in a store document
// as raw text to read_store. The two paths mostly give the same message, but the text path adds a
// line and column, which the tests work out by searching the input. The writer tests compare exact
// text and then read it back.
const Members kBase = {
    {"id", R"("a")"},           {"name", R"("n")"},          {"sftp_host", R"("h")"},
    {"sftp_port", "22"},        {"sftp_username", R"("u")"}, {"auth_method", R"("Password")"},
    {"private_key_path", "null"}, {"remote_plugins_path", R"("/p")"}, {"rcon_host", R"("")"},
    {"rcon_port", "25575"},     {"kind", R"("Remote")"},     {"local_path", "null"},
};

// The base record with one member replaced (raw value), removed (empty value) or added.
std::string object_with(const std::string& key, const std::string& raw) {
    // Values are raw JSON, so an empty text has to be passed as a pair of quotes; a truly empty
    // raw string means that the member is removed.
    Members m = kBase;
    bool found = false;
    for (auto it = m.begin(); it != m.end();) {
        if (it->first == key) {
            found = true;
            if (raw.empty()) {
                // The erase already yields the next member, so the increment below must be
                // skipped. Otherwise a member would be passed over, or the loop would step beyond
                // the end after removing local_path, the last one.
                it = m.erase(it);
                continue;
            }
            it->second = raw;
        }
        ++it;
    }
    if (!found && !raw.empty()) m.emplace_back(key, raw);
    std::string out = "{";
    // The output holds more than its opening brace only after the first member, so that one gets
    // no comma.
    for (const auto& [k, v] : m) out += (out.size() > 1 ? "," : "") + ("\"" + k + "\":" + v);
    return out + "}";
}

std::string store_of(const std::string& profile) { return R"({"profiles":[)" + profile + "]}"; }

// Only gx::Failure is turned into text; an exception of another type escapes and fails the test.
// The word OK stands for success, so it can share a column with the error texts.
std::string store_error(const std::string& text) {
    try {
        gx::read_store(text);
        return "OK";
    } catch (const gx::Failure& e) {
        return e.what();
    }
}

// The input is parsed before the reader sees it, so the messages from this path carry no position
// and numbers have already lost their original spelling.
std::string argument_error(const std::string& json_text) {
    try {
        gx::read_profile(Json::parse(json_text));
        return "OK";
    } catch (const gx::Failure& e) {
        return e.what();
    }
}

// The message with the position of the first occurrence of needle in text.
std::string at(const std::string& message, const std::string& text, const std::string& needle, std::size_t skip = 0) {
    std::size_t pos = text.find(needle);
    EXPECT_NE(pos, std::string::npos) << needle;
    // The skip moves from the start of the needle to a place inside it, for cases where the fault
    // lies after some text needed to find it.
    pos += skip;
    std::size_t line = 1, start = 0;
    for (std::size_t k = 0; k < pos; ++k) {
        if (text[k] == '\n') {
            ++line;
            start = k + 1;
        }
    }
    return message + " at line " + std::to_string(line) + " column " + std::to_string(pos - start + 1);
}

TEST(ProfileReader, FieldValuesFromBothSources) {
    struct Row {
        const char* key;
        const char* raw;        // "" removes the key
        const char* error;      // "OK" or the error text without a position
    };
    // Ports accept 0 to 65535 and must be written as integers, so even 22.0 is refused. Enum names
    // are case-sensitive and may also come as an object with the name as key and null as value. An
    // absent kind is fine, but null for it is an error, whereas the two optional paths accept
    // both. Unknown keys are skipped whatever they contain.
    const Row rows[] = {
        {"sftp_port", "70000", "invalid value: integer `70000`, expected u16"},
        {"sftp_port", "65536", "invalid value: integer `65536`, expected u16"},
        {"sftp_port", "-1", "invalid value: integer `-1`, expected u16"},
        {"sftp_port", "22.5", "invalid type: floating point `22.5`, expected u16"},
        {"sftp_port", "22.0", "invalid type: floating point `22.0`, expected u16"},
        {"rcon_port", "2e3", nullptr},  // exponent: a type error (text differs by source)
        {"sftp_port", R"("22")", R"(invalid type: string "22", expected u16)"},
        {"sftp_port", "null", "invalid type: null, expected u16"},
        {"sftp_port", "0", "OK"},
        {"rcon_port", "65535", "OK"},
        {"auth_method", R"("privatekey")", "unknown variant `privatekey`, expected `Password` or `PrivateKey`"},
        {"auth_method", R"({"PrivateKey":null})", "OK"},
        {"auth_method", R"({"PrivateKey":1})", "invalid type: integer `1`, expected unit variant"},
        {"kind", "null", "invalid type: null, expected enum ProfileKind"},
        {"kind", R"("local")", "unknown variant `local`, expected `Remote` or `Local`"},
        {"kind", "", "OK"},
        {"kind", R"({"Local":null})", "OK"},
        {"name", "null", "invalid type: null, expected a string"},
        {"name", "[]", "invalid type: sequence, expected a string"},
        {"rcon_host", "true", "invalid type: boolean `true`, expected a string"},
        {"local_path", "{}", "invalid type: map, expected a string"},
        {"local_path", "", "OK"},
        {"private_key_path", "", "OK"},
        {"id", "", "missing field `id`"},
        {"rcon_port", "", "missing field `rcon_port`"},
        {"extra", R"({"deep":[1,2,{"x":null}]})", "OK"},
    };
    for (const auto& row : rows) {
        std::string obj = object_with(row.key, row.raw);
        std::string store = store_of(obj);
        SCOPED_TRACE(obj);
        // The parsed value holds the number as a double and prints 2000.0, while the text path
        // still has the spelling 2e3, so the two messages need separate checks.
        if (!row.error) {
            EXPECT_EQ(argument_error(obj), "invalid type: floating point `2000.0`, expected u16");
            EXPECT_EQ(store_error(store), at("invalid type: floating point `2e3`, expected u16", store, "2e3"));
            continue;
        }
        EXPECT_EQ(argument_error(obj), row.error);
        std::string expected = row.error;
        if (expected != "OK") {
            if (expected.rfind("missing", 0) == 0) {
                // A missing field is known only when the record ends, so the position is that of
                // its closing brace.
                expected = at(expected, store, "}]");
            } else if (expected.find("unit variant") != std::string::npos) {
                // The fault is the 1 inside the object, not the start of the member's value; the
                // skip of 1 passes the colon.
                expected = at(expected, store, ":1}", 1);
            } else {
                // Other faults point at the first character of the value. For sftp_port the needle
                // is 12 characters long, so with 70000 the column is that of the 7.
                std::string needle = std::string("\"") + row.key + "\":";
                expected = at(expected, store, needle, needle.size());
            }
        }
        EXPECT_EQ(store_error(store), expected);
    }
}

TEST(ProfileReader, ValuesAndDefaults) {
    auto p = gx::read_profile(Json::parse(object_with("kind", "")));
    EXPECT_EQ(p.kind, gx::ProfileKind::Remote);
    EXPECT_FALSE(p.private_key_path);
    EXPECT_FALSE(p.local_path);
    EXPECT_EQ(p.rcon_port, 25575);

    // An empty text is a value of its own and must not collapse into an absent one.
    auto q = gx::read_store(store_of(object_with("local_path", R"("")"))).profiles.at(0);
    ASSERT_TRUE(q.local_path);
    EXPECT_EQ(*q.local_path, "");

    auto r = gx::read_profile(Json::parse(object_with("kind", R"({"Local":null})")));
    EXPECT_EQ(r.kind, gx::ProfileKind::Local);
    // Port 0 is kept as given and not replaced by a default.
    EXPECT_EQ(gx::read_profile(Json::parse(object_with("sftp_port", "0"))).sftp_port, 0);
}

TEST(ProfileReader, FirstFaultInReadingOrder) {
    // Store text: document order, absent fields last. Argument: sorted key order.
    const std::string text = R"({"profiles":[{"sftp_port":"x","name":1}]})";
    // The text path meets sftp_port first and stops there, before it sees the wrong name.
    EXPECT_EQ(store_error(text), at(R"(invalid type: string "x", expected u16)", text, "\"x\""));
    // The same members as a parsed value are visited in sorted order, so name comes before
    // sftp_port. The absent id isn't mentioned because missing fields are checked last.
    EXPECT_EQ(argument_error(R"({"sftp_port":"x","name":1})"), "invalid type: integer `1`, expected a string");
    EXPECT_EQ(argument_error(R"({"name":"n"})"), "missing field `id`");
    // The value of the unknown key x is skipped but still parsed, so its syntax error is reported
    // before the record can end and reveal the missing fields.
    const std::string unfinished = R"({"profiles":[{"sftp_port":1,"x":[}]})";
    EXPECT_EQ(store_error(unfinished), at("expected value", unfinished, "}]"));
}

TEST(ProfileReader, ArrayForm) {
    // The closing bracket is left off so that each case can add its own further elements.
    const std::string ten = R"(["a","n","h",22,"u","PrivateKey","/k","/p","",25575)";
    auto p = gx::read_profile(Json::parse(ten + "]"));
    EXPECT_EQ(p.auth_method, gx::AuthMethod::PrivateKey);
    EXPECT_EQ(p.private_key_path, "/k");
    EXPECT_EQ(p.kind, gx::ProfileKind::Remote);
    EXPECT_FALSE(p.local_path);
    // In the array form, kind and local_path are the 11th and 12th elements and may be left off
    // from the end, which gives the same defaults as absent keys.
    EXPECT_EQ(gx::read_profile(Json::parse(ten + R"(,"Local"])")).kind, gx::ProfileKind::Local);
    EXPECT_EQ(gx::read_profile(Json::parse(ten + R"(,"Local","/srv"])")).local_path, "/srv");

    // With rcon_port cut off, nine elements are too few, since the first ten are required.
    const std::string nine = R"(["a","n","h",22,"u","Password",null,"/p",""])";
    EXPECT_EQ(argument_error(nine), "invalid length 9, expected struct ServerProfile with 12 elements");
    std::string store9 = store_of(nine);
    // The error sits on the closing bracket, two characters after the start of the needle.
    EXPECT_EQ(store_error(store9), at("invalid length 9, expected struct ServerProfile with 12 elements", store9, "\"\"]", 2));

    const std::string thirteen = ten + R"(,"Remote",null,"x"])";
    // The parsed array knows its full size and reports 13. The text path stops at the first
    // surplus element and calls it trailing characters, so the two messages differ.
    EXPECT_EQ(argument_error(thirteen), "invalid length 13, expected fewer elements in array");
    std::string store13 = store_of(thirteen);
    EXPECT_EQ(store_error(store13), at("trailing characters", store13, "\"x\""));

    EXPECT_EQ(argument_error(R"("a")"), R"(invalid type: string "a", expected struct ServerProfile)");
    EXPECT_EQ(argument_error("null"), "invalid type: null, expected struct ServerProfile");
}

TEST(ProfileReader, StoreDocument) {
    struct Row {
        std::string text;
        std::string error;  // "OK" or the full error text
    };
    // Dropping the opening brace of the full record joins it to a first rcon_host of "x". The
    // second one has an empty text, which lets the needle find the repeated key and not the first.
    const std::string dup = store_of(R"({"rcon_host":"x",)" + object_with("id", R"("a")").substr(1));
    // The record stands on the third line. Its expected column is counted from the start of that
    // line's indent, without the at helper.
    const std::string multi = "{\n  \"profiles\": [\n    " + object_with("sftp_port", "-7") + "\n  ]\n}";
    // The repeated key is refused at its opening quote: the first 14 characters end with the empty
    // array, the comma is the 15th, and the quote is column 16.
    const std::string dup_profiles = R"({"profiles":[],"profiles":[]})";
    // Only a newline starts a new line: in the second row a tab, a carriage return and a space
    // follow it, hence column 3. In the row with an empty record, the missing id at column 15 is
    // reported before the trailing comma is reached. A store may also be an array whose one
    // element is the list of profiles.
    const Row rows[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {" \n\t\r ", "EOF while parsing a value at line 2 column 3"},
        {"\xEF\xBB\xBF{\"profiles\":[]}", "expected value at line 1 column 1"},
        {"{}", "missing field `profiles` at line 1 column 2"},
        {R"({"profiles":[]})", "OK"},
        {" {\"other\":[1,{\"a\":2}],\"profiles\":[]}\r\n", "OK"},
        {R"({"profiles":[]} x)", "trailing characters at line 1 column 17"},
        {R"({"profiles":[],})", "trailing comma at line 1 column 16"},
        {R"({"profiles":[{}],})", "missing field `id` at line 1 column 15"},
        {dup_profiles, "duplicate field `profiles` at line 1 column 16"},
        {dup, at("duplicate field `rcon_host`", dup, "\"rcon_host\":\"\"")},
        {multi, "invalid value: integer `-7`, expected u16 at line 3 column " +
                    std::to_string(multi.find("-7") - multi.find("    {") + 1)},
        {"[[]]", "OK"},
        {"[]", "invalid length 0, expected struct ServerProfileStore with 1 element at line 1 column 2"},
        {"[[],[]]", "trailing characters at line 1 column 5"},
        {R"("profiles")", R"(invalid type: string "profiles", expected struct ServerProfileStore at line 1 column 1)"},
        {R"({"profiles":{}})", "invalid type: map, expected a sequence at line 1 column 13"},
        {R"({"profiles":[)", "EOF while parsing a list at line 1 column 13"},
        {"{\"profiles\":[\"\xC3\"]}", "stream did not contain valid UTF-8"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(store_error(row.text), row.error) << row.text;
    }
    // Depth limit applies to skipped values too, without a crash.
    std::string deep = R"({"x":)" + std::string(100000, '[') + "}";
    // The brackets are never closed, so without the limit the reader would go 100000 levels deep
    // and could exhaust the stack. Only the message is looked for, not its position.
    EXPECT_NE(store_error(deep).find("recursion limit exceeded"), std::string::npos);
}

// The values sit at the edges: the highest and lowest port, empty and blank texts, an optional
// path that is present but empty, and a name mixing quotes, a backslash, control characters and an
// emoji.
gx::ServerProfile sample() {
    gx::ServerProfile p;
    p.id = "3f1c0c7e-2b1a-4d6e-9a55-0e6b1d2c3f4a";
    p.name = "Serwer \"łąka\" \\ /x\t\x01\x1f\x7f 😀";
    p.sftp_host = "example.test";
    p.sftp_port = 65535;
    p.sftp_username = "";
    p.auth_method = gx::AuthMethod::PrivateKey;
    p.private_key_path = "/home/u/.ssh/id_ed25519";
    p.remote_plugins_path = "/srv/mc/plugins";
    p.rcon_host = " ";
    p.rcon_port = 0;
    p.kind = gx::ProfileKind::Local;
    p.local_path = "";
    return p;
}

TEST(ProfileWriter, CompactAndPrettyForms) {
    gx::ServerProfile p = sample();
    // Control characters below 0x20 are escaped, the tab in its short form, while the slash, 0x7f
    // and non-ASCII text go out unchanged. The 0x7f needs an ordinary literal between the raw
    // ones, because a raw string doesn't decode escapes.
    const std::string name = R"("Serwer \"łąka\" \\ /x\t\u0001\u001f)" "\x7f" R"( 😀")";
    const std::string compact =
        R"({"id":"3f1c0c7e-2b1a-4d6e-9a55-0e6b1d2c3f4a","name":)" + name +
        R"(,"sftp_host":"example.test","sftp_port":65535,"sftp_username":"","auth_method":"PrivateKey",)"
        R"("private_key_path":"/home/u/.ssh/id_ed25519","remote_plugins_path":"/srv/mc/plugins","rcon_host":" ",)"
        R"("rcon_port":0,"kind":"Local","local_path":""})";
    EXPECT_EQ(gx::write_profile_compact(p), compact);
    EXPECT_EQ(gx::write_profiles_compact({}), "[]");
    EXPECT_EQ(gx::write_profiles_compact({p, p}), "[" + compact + "," + compact + "]");

    // Setting only the id brings out the defaults of the struct: empty texts, ports of 0,
    // Password, Remote and null for both optional paths.
    gx::ServerProfile q;
    q.id = "b";
    const std::string pretty_q =
        "    {\n"
        "      \"id\": \"b\",\n"
        "      \"name\": \"\",\n"
        "      \"sftp_host\": \"\",\n"
        "      \"sftp_port\": 0,\n"
        "      \"sftp_username\": \"\",\n"
        "      \"auth_method\": \"Password\",\n"
        "      \"private_key_path\": null,\n"
        "      \"remote_plugins_path\": \"\",\n"
        "      \"rcon_host\": \"\",\n"
        "      \"rcon_port\": 0,\n"
        "      \"kind\": \"Remote\",\n"
        "      \"local_path\": null\n"
        "    }";
    // An empty list stays on one line instead of opening an indented block.
    EXPECT_EQ(gx::write_store_pretty({}), "{\n  \"profiles\": []\n}");
    EXPECT_EQ(gx::write_store_pretty({{q}}), "{\n  \"profiles\": [\n" + pretty_q + "\n  ]\n}");
    EXPECT_EQ(gx::write_store_pretty({{q, q}}), "{\n  \"profiles\": [\n" + pretty_q + ",\n" + pretty_q + "\n  ]\n}");

    // Both forms read back to the same twelve values.
    gx::ServerProfileStore store{{p, q}};
    EXPECT_EQ(gx::read_store(gx::write_store_pretty(store)).profiles, store.profiles);
    EXPECT_EQ(gx::read_profile(Json::parse(compact)), p);
    // Brackets around the compact list make it the single element of a store in array form, so
    // this reads the compact text through the store reader as well.
    EXPECT_EQ(gx::read_store("[" + gx::write_profiles_compact(store.profiles) + "]").profiles, store.profiles);
}

}  // namespace
