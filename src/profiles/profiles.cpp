/*
 * Converts server profiles between ServerProfile records and JSON text, using a hand-written
 * reader that fixes both the accepted shapes and the wording of errors. read_store checks the
 * encoding and runs Reader over the file text; read_profile first turns a parsed value back into
 * compact text and runs the same Reader over that. Inside Reader a single cursor moves through the
 * text: peek_value shows which form comes next, the token methods consume it, and a fault leaves
 * through fail as a Failure. The writers share write_profile, whose output the reader accepts
 * again.
 */
#include "profiles/profiles.hpp"

#include "core/text.hpp"

#include <algorithm>
#include <array>
#include <bitset>

#include "core/failure.hpp"

namespace gx {

namespace {

// The order is a contract: Field indexes this array, the array form of a profile is read by
// position, and write_profile emits the keys in this order. A new key needs the same place in
// Field, a case in field_value and in write_profile, and a wider bitset in profile.
constexpr std::array<std::string_view, 12> kFields = {
    "id",        "name",     "sftp_host", "sftp_port", "sftp_username", "auth_method", "private_key_path",
    "remote_plugins_path", "rcon_host", "rcon_port", "kind",      "local_path"};
enum Field { Id, Name, SftpHost, SftpPort, SftpUsername, Auth, PrivateKeyPath, RemotePluginsPath, RconHost,
             RconPort, Kind, LocalPath };

// Limit on nested objects and arrays, the outermost being depth 1: depth 128 is still read, depth
// 129 fails. It bounds the recursion of skip_value on unknown keys.
constexpr std::size_t kMaxDepth = 128;


// Splits the code point into groups of six bits, the highest in the lead byte. U+00E9 takes the
// second branch: 0xC0 | 3 gives 0xC3, then 0x80 | 0x29 gives 0xA9. Surrogates do not arrive here,
// since string_token has refused or combined them.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A number as it was spelled, sign included and not converted. A fraction or an exponent clears
// integer, so 22.0 and 1e3 do not count as integers even though their values are whole.
struct Number {
    bool integer = true;
    bool negative = false;
    std::string text;
};

// A streaming reader of one JSON text that knows the record's shape, so that it can
// report duplicate keys, integers versus fractions and the position of every fault.
// The argument form is read from the argument's own compact text (keys in sorted order).
class Reader {
public:
    // Decides two things: whether fail adds a line and column, and whether a profile array that is
    // too long is counted to its end (Argument) or refused at its 13th element (StoreFile).
    enum class Source { Argument, StoreFile };

    // Keeps a view of the text, which must outlive the reader.
    Reader(std::string_view text, Source source) : s_(text), source_(source) {}

    // Accepts the store as an object with the key "profiles", other keys being skipped, or as an
    // array whose single element is the profile list. The caller gets the store only if nothing
    // but whitespace follows it.
    ServerProfileStore store_document() {
        ServerProfileStore store;
        int c = peek_value();
        if (c == '{') {
            ++i_;
            bool seen = false;
            std::size_t close = 0;
            object_members([&](const std::string& key, std::size_t key_pos) {
                if (key == "profiles") {
                    if (seen) fail("duplicate field `profiles`", key_pos);
                    seen = true;
                    store.profiles = profiles_array();
                } else {
                    skip_value(1);
                }
            }, 1, close);
            // A missing key has no position of its own, so the error points at the closing brace.
            if (!seen) fail("missing field `profiles`", close);
        } else if (c == '[') {
            ++i_;
            std::size_t count = 0;
            array_elements([&](std::size_t index) {
                // A second element is refused before it is read: in [[],[]] the reader stands at
                // offset 4, reported as column 5.
                if (index > 0) trailing();
                store.profiles = profiles_array();
                ++count;
            }, 1);
            // The closing bracket has just been consumed, so i_ - 1 points at it.
            if (count == 0) fail("invalid length 0, expected struct ServerProfileStore with 1 element", i_ - 1);
        } else {
            type_error("struct ServerProfileStore");
        }
        end_of_document();
        return store;
    }

    ServerProfile profile_document() {
        ServerProfile p = profile(0);
        end_of_document();
        return p;
    }

private:
    // ---- positions and errors ----
    [[noreturn]] void fail(const std::string& message, std::size_t pos, bool at_end = false) const {
        // An argument's text was rebuilt by read_profile, so positions in it would mean nothing to
        // the caller.
        if (source_ == Source::Argument) throw Failure(message);
        std::size_t line = 1, line_start = 0;
        for (std::size_t k = 0; k < pos && k < s_.size(); ++k) {
            if (s_[k] == '\n') {
                ++line;
                line_start = k + 1;
            }
        }
        // Columns count bytes, not characters, and start at 1. At the end of the text pos is
        // already one past the last byte, so nothing is added: a one-line text of 5 bytes that
        // breaks off reports column 5, the same as a fault at offset 4.
        std::size_t column = pos - line_start + (at_end ? 0 : 1);
        throw Failure(message + " at line " + std::to_string(line) + " column " + std::to_string(column));
    }
    [[noreturn]] void fail_eof(const char* what) const { fail(std::string("EOF while parsing ") + what, s_.size(), true); }
    [[noreturn]] void trailing() const { fail("trailing characters", i_); }

    void ws() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    int peek() {
        ws();
        // The cast keeps bytes from 0x80 up positive; with a signed char, 0xFF would look like the
        // -1 that marks the end.
        return i_ < s_.size() ? static_cast<unsigned char>(s_[i_]) : -1;
    }
    // The first byte of a value, which must be one that can begin a value.
    int peek_value() {
        // Consumes whitespace but not the byte it returns, so the token methods still find their
        // first character at i_.
        int c = peek();
        if (c < 0) fail_eof("a value");
        if (!(c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n' || c == '[' || c == '{'))
            fail("expected value", i_);
        return c;
    }
    void end_of_document() {
        if (peek() >= 0) trailing();
    }

    // ---- tokens ----
    std::string string_token() {  // at the opening quotation mark
        // Returns the decoded text with i_ past the closing quotation mark. Bytes from 0x80 up are
        // copied without a check, which is why read_store validates UTF-8 beforehand.
        ++i_;
        std::string out;
        while (true) {
            if (i_ >= s_.size()) fail_eof("a string");
            unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                ++i_;
                return out;
            }
            if (c < 0x20) fail("control character (\\u0000-\\u001F) found while parsing a string", i_);
            if (c != '\\') {
                out += static_cast<char>(c);
                ++i_;
                continue;
            }
            // Remembers the backslash, so that a fault anywhere in the escape, even in the second
            // half of a surrogate pair, is reported at its start.
            std::size_t esc = i_;
            ++i_;
            if (i_ >= s_.size()) fail_eof("a string");
            char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = hex4(esc);
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("lone trailing surrogate in hex escape", esc);
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (i_ + 1 >= s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u')
                            fail("lone leading surrogate in hex escape", esc);
                        i_ += 2;
                        std::uint32_t low = hex4(esc);
                        if (low < 0xDC00 || low > 0xDFFF) fail("lone leading surrogate in hex escape", esc);
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, cp);
                    break;
                }
                default: fail("invalid escape", esc);
            }
        }
    }
    // Reads exactly four digits of either case, starting after the u. Text that ends too early is
    // an EOF fault, while a wrong character is an invalid escape at esc.
    std::uint32_t hex4(std::size_t esc) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            if (i_ >= s_.size()) fail_eof("a string");
            char h = s_[i_++];
            int d = (h >= '0' && h <= '9') ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                    : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
            if (d < 0) fail("invalid escape", esc);
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return v;
    }
    bool digit_here() const { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; }
    // Checks the JSON spelling only and leaves the range to the caller. Must start at a minus sign
    // or a digit, as peek_value ensures.
    Number number_token() {
        std::size_t start = i_;
        Number n;
        if (s_[i_] == '-') {
            n.negative = true;
            ++i_;
        }
        if (!digit_here()) {
            // Here and below, running out of text is told apart from a wrong character: "1." is an
            // EOF fault, "1.x" an invalid number at the x.
            if (i_ >= s_.size()) fail_eof("a value");
            fail("invalid number", i_);
        }
        if (s_[i_] == '0') {
            ++i_;
            // A leading zero must stand alone: 022 fails at its second digit. port_value relies on
            // this when it judges a number by its length.
            if (digit_here()) fail("invalid number", i_);
        } else {
            while (digit_here()) ++i_;
        }
        if (i_ < s_.size() && s_[i_] == '.') {
            n.integer = false;
            ++i_;
            if (!digit_here()) {
                if (i_ >= s_.size()) fail_eof("a value");
                fail("invalid number", i_);
            }
            while (digit_here()) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            n.integer = false;
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digit_here()) {
                if (i_ >= s_.size()) fail_eof("a value");
                fail("invalid number", i_);
            }
            while (digit_here()) ++i_;
        }
        n.text = std::string(s_.substr(start, i_ - start));
        return n;
    }
    // Does not look at what follows the word: in "nullx" the null is accepted and the caller then
    // stumbles over the x.
    void literal(std::string_view word) {
        for (char w : word) {
            if (i_ >= s_.size()) fail_eof("a value");
            if (s_[i_] != w) fail("expected ident", i_);
            ++i_;
        }
    }

    // ---- structures ----
    // Calls member(key, key_pos) with the reader at the member's value; sets close to the '}'.
    template <class F>
    void object_members(F&& member, std::size_t depth, std::size_t& close) {
        // The caller has already consumed the opening brace, so i_ - 1 points at it.
        if (depth > kMaxDepth) fail("recursion limit exceeded", i_ - 1);
        int c = peek();
        if (c == '}') {
            close = i_++;
            return;
        }
        while (true) {
            if (c < 0) fail_eof("an object");
            if (c != '"') fail("key must be a string", i_);
            // Taken before string_token moves the cursor, so a duplicate key is reported at its
            // opening quotation mark.
            std::size_t key_pos = i_;
            std::string key = string_token();
            c = peek();
            if (c < 0) fail_eof("an object");
            if (c != ':') fail("expected `:`", i_);
            ++i_;
            // The callback must consume exactly one value, because the loop next expects a comma
            // or the closing brace.
            member(key, key_pos);
            c = peek();
            if (c == ',') {
                ++i_;
                c = peek();
                // Checked here because the next round would call the brace a key that is not a
                // string.
                if (c == '}') fail("trailing comma", i_);
                continue;
            }
            if (c == '}') {
                close = i_++;
                return;
            }
            if (c < 0) fail_eof("an object");
            fail("expected `,` or `}`", i_);
        }
    }
    // Calls element(index) with the reader before each element.
    template <class F>
    void array_elements(F&& element, std::size_t depth) {
        if (depth > kMaxDepth) fail("recursion limit exceeded", i_ - 1);
        int c = peek();
        if (c == ']') {
            ++i_;
            return;
        }
        for (std::size_t index = 0;; ++index) {
            if (c < 0) fail_eof("a list");
            // The preceding peek has skipped whitespace, so i_ stands on the element's first byte
            // and a callback can report a fault there without reading.
            element(index);
            c = peek();
            if (c == ',') {
                ++i_;
                c = peek();
                if (c == ']') fail("trailing comma", i_);
                continue;
            }
            if (c == ']') {
                ++i_;
                return;
            }
            if (c < 0) fail_eof("a list");
            fail("expected `,` or `]`", i_);
        }
    }
    // Skipped values are still parsed in full, so a bad escape or number under an unknown key
    // fails the whole document. depth is that of the enclosing container; a nested one gets depth
    // + 1.
    void skip_value(std::size_t depth) {
        int c = peek_value();
        switch (c) {
            case '"': string_token(); break;
            case 't': literal("true"); break;
            case 'f': literal("false"); break;
            case 'n': literal("null"); break;
            case '{': {
                ++i_;
                std::size_t close = 0;
                object_members([&](const std::string&, std::size_t) { skip_value(depth + 1); }, depth + 1, close);
                break;
            }
            case '[':
                ++i_;
                array_elements([&](std::size_t) { skip_value(depth + 1); }, depth + 1);
                break;
            // peek_value lets nothing but a minus sign or a digit through to this case.
            default: number_token();
        }
    }

    // Reads the value here only to name it in a type error.
    [[noreturn]] void type_error(const std::string& expected) {
        // Strings, numbers and literals are read to the end so the message can quote them, and a
        // malformed one reports its own syntax fault instead. Maps and sequences are named from
        // their opening bracket alone. A port given as "22" yields: invalid type: string "22",
        // expected u16.
        int c = peek_value();
        // Saved before the value is read, so the error points at its start.
        std::size_t pos = i_;
        std::string found;
        switch (c) {
            case '"': found = "string " + to_json_text(Json(string_token())); break;
            case 't': literal("true"); found = "boolean `true`"; break;
            case 'f': literal("false"); found = "boolean `false`"; break;
            case 'n': literal("null"); found = "null"; break;
            case '{': found = "map"; break;
            case '[': found = "sequence"; break;
            default: {
                Number n = number_token();
                found = (n.integer ? "integer `" : "floating point `") + n.text + "`";
            }
        }
        fail("invalid type: " + found + ", expected " + expected, pos);
    }

    // ---- field values ----
    std::string text_value() {
        if (peek_value() != '"') type_error("a string");
        return string_token();
    }
    // A null gives nullopt, the same result as leaving the key out of an object.
    std::optional<std::string> optional_text_value() {
        int c = peek_value();
        if (c == 'n') {
            literal("null");
            return std::nullopt;
        }
        if (c != '"') type_error("a string");
        return string_token();
    }
    std::uint16_t port_value() {
        int c = peek_value();
        if (c != '-' && !(c >= '0' && c <= '9')) type_error("u16");
        std::size_t pos = i_;
        std::size_t save = i_;
        Number n = number_token();
        if (!n.integer) {
            // Steps back so that type_error can read the same number again: 22.0 is then reported
            // as floating point `22.0`.
            i_ = save;
            type_error("u16");
        }
        std::string_view digits = std::string_view(n.text).substr(n.negative ? 1 : 0);
        bool zero = digits == "0";
        // The length test must come before stoul: with at most five digits the value cannot exceed
        // 99999, so the conversion cannot overflow. 70000 passes the length test and fails the
        // range; -0 is accepted as 0.
        if ((n.negative && !zero) || digits.size() > 5 || std::stoul(std::string(digits)) > 65535)
            fail("invalid value: integer `" + n.text + "`, expected u16", pos);
        return static_cast<std::uint16_t>(std::stoul(std::string(digits)));
    }
    // An enumeration: the variant's name, or an object whose one key is that name with null.
    int variant_value(std::string_view a, std::string_view b, const char* enum_name) {
        // Gives 0 for the first name and 1 for the second, which field_value maps to the
        // enumerator. The comparison is case-sensitive.
        auto match = [&](const std::string& name, std::size_t pos) {
            if (name == a) return 0;
            if (name == b) return 1;
            fail("unknown variant `" + name + "`, expected `" + std::string(a) + "` or `" + std::string(b) + "`", pos);
        };
        int c = peek_value();
        if (c == '"') {
            std::size_t pos = i_;
            return match(string_token(), pos);
        }
        if (c != '{') type_error(std::string("enum ") + enum_name);
        ++i_;
        c = peek();
        if (c < 0) fail_eof("an object");
        if (c != '"') fail("expected value", i_);
        std::size_t pos = i_;
        int index = match(string_token(), pos);
        c = peek();
        if (c < 0) fail_eof("an object");
        if (c != ':') fail("expected `:`", i_);
        ++i_;
        // The object form, such as {"PrivateKey": null}, takes null and no other value; after it
        // the closing brace must follow, so a second key is refused.
        if (peek_value() != 'n') type_error("unit variant");
        literal("null");
        c = peek();
        if (c < 0) fail_eof("an object");
        if (c != '}') fail("expected `}`", i_);
        ++i_;
        return index;
    }

    // Shared by the object and array forms, which differ only in how they find the field number.
    // It consumes the value at the cursor; a number outside Field would consume nothing and leave
    // the caller out of step.
    void field_value(ServerProfile& p, int field) {
        switch (field) {
            case Id: p.id = text_value(); break;
            case Name: p.name = text_value(); break;
            case SftpHost: p.sftp_host = text_value(); break;
            case SftpPort: p.sftp_port = port_value(); break;
            case SftpUsername: p.sftp_username = text_value(); break;
            case Auth:
                p.auth_method = variant_value("Password", "PrivateKey", "AuthMethod") == 0 ? AuthMethod::Password
                                                                                        : AuthMethod::PrivateKey;
                break;
            case PrivateKeyPath: p.private_key_path = optional_text_value(); break;
            case RemotePluginsPath: p.remote_plugins_path = text_value(); break;
            case RconHost: p.rcon_host = text_value(); break;
            case RconPort: p.rcon_port = port_value(); break;
            case Kind:
                p.kind = variant_value("Remote", "Local", "ProfileKind") == 0 ? ProfileKind::Remote : ProfileKind::Local;
                break;
            case LocalPath: p.local_path = optional_text_value(); break;
        }
    }

    // depth counts the containers already open around the record: 0 for an argument, 2 inside the
    // store. Fields that the text leaves out keep the defaults of ServerProfile.
    ServerProfile profile(std::size_t depth) {
        ServerProfile p;
        int c = peek_value();
        if (c == '{') {
            ++i_;
            std::bitset<12> seen;
            std::size_t close = 0;
            object_members([&](const std::string& key, std::size_t key_pos) {
                int field = -1;
                for (std::size_t f = 0; f < kFields.size(); ++f) {
                    if (kFields[f] == key) field = static_cast<int>(f);
                }
                if (field < 0) {
                    // Unknown keys are not tracked in seen, so they may repeat.
                    skip_value(depth + 1);
                    return;
                }
                if (seen[field]) fail("duplicate field `" + key + "`", key_pos);
                seen[field] = true;
                field_value(p, field);
            }, depth + 1, close);
            // private_key_path, kind and local_path are not in this list and may be absent. If
            // several required keys are missing, the first in this order is named.
            for (int f : {Id, Name, SftpHost, SftpPort, SftpUsername, Auth, RemotePluginsPath, RconHost, RconPort}) {
                if (!seen[f]) fail("missing field `" + std::string(kFields[f]) + "`", close);
            }
            return p;
        }
        if (c != '[') type_error("struct ServerProfile");
        ++i_;
        std::size_t count = 0;
        std::size_t after_last = 0;
        array_elements([&](std::size_t index) {
            if (index >= kFields.size()) {
                // Elements are read by position, so index 12 is one too many. The store file stops
                // here; an argument reads on so that the message can give the full count.
                if (source_ == Source::StoreFile) trailing();
                skip_value(depth + 1);
            } else {
                field_value(p, static_cast<int>(index));
            }
            ++count;
            after_last = i_;
        }, depth + 1);
        // The last two positions, kind and local_path, may be left out, hence 10 and not 12.
        // Unlike in the object form, private_key_path needs its place as the seventh element, as
        // null if there is none.
        if (count < 10) fail("invalid length " + std::to_string(count) + ", expected struct ServerProfile with 12 elements", i_ - 1);
        if (count > kFields.size())
            fail("invalid length " + std::to_string(count) + ", expected fewer elements in array", after_last);
        return p;
    }

    std::vector<ServerProfile> profiles_array() {
        if (peek_value() != '[') type_error("a sequence");
        ++i_;
        std::vector<ServerProfile> out;
        // Two containers are open around each record, the store itself and this list, hence depth
        // 2.
        array_elements([&](std::size_t) { out.push_back(profile(2)); }, 2);
        return out;
    }

    std::string_view s_;
    // Offset of the next unread byte; it equals s_.size() at the end of the text.
    std::size_t i_ = 0;
    Source source_;
};

// ---- writing ----
void write_text(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Unsigned, because a negative char from UTF-8 text would pass the c < 0x20 test and index
        // hex below its start.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void write_optional(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        write_text(out, *text);
    } else {
        out += "null";
    }
}

// One record as an object; indent is the indentation of its opening line, or null for compact.
void write_profile(std::string& out, const ServerProfile& p, const std::string* indent) {
    std::string inner = indent ? *indent + "  " : std::string();
    out += '{';
    // Every key is written, an unset optional as null, so the required-key check in profile passes
    // when the text is read back.
    for (std::size_t f = 0; f < kFields.size(); ++f) {
        if (f > 0) out += ',';
        if (indent) out += "\n" + inner;
        write_text(out, kFields[f]);
        out += indent ? ": " : ":";
        switch (f) {
            case Id: write_text(out, p.id); break;
            case Name: write_text(out, p.name); break;
            case SftpHost: write_text(out, p.sftp_host); break;
            case SftpPort: out += std::to_string(p.sftp_port); break;
            case SftpUsername: write_text(out, p.sftp_username); break;
            case Auth: write_text(out, p.auth_method == AuthMethod::Password ? "Password" : "PrivateKey"); break;
            case PrivateKeyPath: write_optional(out, p.private_key_path); break;
            case RemotePluginsPath: write_text(out, p.remote_plugins_path); break;
            case RconHost: write_text(out, p.rcon_host); break;
            case RconPort: out += std::to_string(p.rcon_port); break;
            case Kind: write_text(out, p.kind == ProfileKind::Remote ? "Remote" : "Local"); break;
            case LocalPath: write_optional(out, p.local_path); break;
        }
    }
    if (indent) out += "\n" + *indent;
    out += '}';
}

}  // namespace

ServerProfile read_profile(const Json& value) {
    // The argument is read from its compact text, its keys in sorted byte order.
    std::string text;
    if (value.is_object()) {
        std::vector<std::pair<std::string_view, const Json*>> members;
        for (const auto& [key, member] : value.items()) members.emplace_back(key, &member);
        // Sorting settles which fault is reported when there are several: a bad auth_method is
        // found before a bad id, whatever order the caller used.
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        text = "{";
        for (const auto& [key, member] : members) {
            // A size of 1 means only the opening brace is there, so the first member gets no
            // comma.
            if (text.size() > 1) text += ',';
            text += to_json_text(Json(std::string(key))) + ":" + to_json_text(*member);
        }
        text += '}';
    } else {
        text = to_json_text(value);
    }
    return Reader(text, Reader::Source::Argument).profile_document();
}

ServerProfileStore read_store(std::string_view text) {
    // Runs before parsing, so bad encoding is reported without a line and column, even if the JSON
    // is faulty too.
    if (!valid_utf8(text)) throw Failure("stream did not contain valid UTF-8");
    return Reader(text, Reader::Source::StoreFile).store_document();
}

std::string write_profile_compact(const ServerProfile& profile) {
    std::string out;
    write_profile(out, profile, nullptr);
    return out;
}

std::string write_profiles_compact(const std::vector<ServerProfile>& profiles) {
    std::string out = "[";
    for (std::size_t k = 0; k < profiles.size(); ++k) {
        if (k > 0) out += ',';
        write_profile(out, profiles[k], nullptr);
    }
    out += ']';
    return out;
}

std::string write_store_pretty(const ServerProfileStore& store) {
    std::string out = "{\n  \"profiles\": ";
    if (store.profiles.empty()) {
        out += "[]";
    } else {
        // Indentation of a record's braces; write_profile adds two more, which puts the keys at
        // six spaces. An empty list skips this and stays "[]" on the key's line.
        static const std::string indent = "    ";
        out += '[';
        for (std::size_t k = 0; k < store.profiles.size(); ++k) {
            if (k > 0) out += ',';
            out += "\n" + indent;
            write_profile(out, store.profiles[k], &indent);
        }
        out += "\n  ]";
    }
    out += "\n}";
    return out;
}

}  // namespace gx
