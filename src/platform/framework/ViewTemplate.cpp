/*
 * Turns the text of a view template into a tree of TemplateView records. ParseViewTemplate goes
 * line by line: Tokenize cuts the line up, the first line with content becomes the header, and
 * later ones pass through ParseViewLine and are hung in the tree by their indentation. The helpers
 * report failure as false with a message, to which ParseViewTemplate adds the line number.
 * LoadViewTemplate keeps the outcome for each id, errors included. Attributes stay text until Text
 * or Number asks for one.
 */
#include "platform/framework/ViewTemplate.h"

#include "platform/resources/Resources.h"

#include <charconv>
#include <memory>

namespace framework {

namespace {

// The flag keeps apart what the text alone cannot: as a view's class, 'wind' in single quotes is a
// signature, while a bare wind is a class name.
struct Token {
    std::string text;
    bool singleQuoted = false;
};

// The whole text must be a number: "12x", a leading plus or a blank is refused. On false, value
// may still have been changed ("12x" leaves 12 in it), so callers must not use it then.
bool ParseInt(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
        // Hexadecimal is read unsigned so that all 32 bits can be given: 0xFFFFFFFF becomes -1. A
        // sign before 0x is refused.
        uint32_t u = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), u, base);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        value = static_cast<int32_t>(u);
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits a line into tokens: blanks separate them; double quotes enclose text with blanks (with
// \" and \\ escapes) and may follow "key="; single quotes enclose a four-character code. A '#'
// outside quotes ends the line. False on an unclosed quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // A '#' is looked for only where a token would start, so a#b stays one token.
        if (i >= line.size() || line[i] == '#') break;
        Token token;
        if (line[i] == '\'') {
            const size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos) {
                error = "unclosed quote";
                return false;
            }
            token.text = std::string(line.substr(i + 1, close - i - 1));
            token.singleQuoted = true;
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                // Quoted text is joined to what stands before it, so title="My window" is the
                // single token title=My window.
                if (line[i] == '"') {
                    ++i;
                    bool closed = false;
                    while (i < line.size()) {
                        // The character after a backslash is taken as it is, whichever it is: \n
                        // gives the letter n. A backslash that ends the line is plain text, and
                        // the string is then unclosed.
                        if (line[i] == '\\' && i + 1 < line.size()) {
                            token.text += line[i + 1];
                            i += 2;
                        } else if (line[i] == '"') {
                            closed = true;
                            ++i;
                            break;
                        } else {
                            token.text += line[i++];
                        }
                    }
                    if (!closed) {
                        error = "unclosed string";
                        return false;
                    }
                } else {
                    token.text += line[i++];
                }
            }
        }
        // Only a single-quoted code can get here with text right behind it, as in 'abcd'x; the
        // other branch runs on to a blank or the end of the line.
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            error = "text after a quoted code";
            return false;
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Reads the tokens after the positional ones, which from skips. A word without '=' gets the value
// 1, so a bare flag reads as 1 through Number. Only the first '=' splits: a=b=c gives a the value
// b=c. A repeated name is an error, so neither value silently wins.
bool ParseAttributes(const std::vector<Token>& tokens, size_t from,
                     std::map<std::string, std::string>& attributes, std::string& error) {
    for (size_t k = from; k < tokens.size(); ++k) {
        if (tokens[k].singleQuoted) {
            error = "unexpected code '" + tokens[k].text + "'";
            return false;
        }
        const std::string& t = tokens[k].text;
        const size_t eq = t.find('=');
        std::string key = eq == std::string::npos ? t : t.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string("1") : t.substr(eq + 1);
        if (key.empty()) {
            error = "attribute without a name";
            return false;
        }
        if (!attributes.emplace(key, value).second) {
            error = "attribute '" + key + "' given twice";
            return false;
        }
    }
    return true;
}

// Packs four bytes, the first in the highest place: 'wind' becomes 0x77696E64. The cast to uint8_t
// keeps a byte above 0x7F from being sign-extended over those already packed.
bool ParseCode(const Token& token, int32_t& code) {
    if (!token.singleQuoted || token.text.size() != 4) return false;
    uint32_t v = 0;
    for (char c : token.text)
        v = (v << 8) | static_cast<uint8_t>(c);
    code = static_cast<int32_t>(v);
    return true;
}

// The first three tokens are fixed by position: class, id, frame. Either signature or className is
// filled in, depending on the quotes, and the other keeps its default.
bool ParseViewLine(const std::vector<Token>& tokens, TemplateView& view, std::string& error) {
    if (tokens.size() < 3) {
        error = "a view needs a class, an id and a frame";
        return false;
    }
    if (tokens[0].singleQuoted) {
        if (!ParseCode(tokens[0], view.signature)) {
            error = "bad class signature";
            return false;
        }
    } else {
        view.className = tokens[0].text;
    }
    if (tokens[1].singleQuoted) {
        if (!ParseCode(tokens[1], view.id)) {
            error = "bad view id";
            return false;
        }
    } else if (tokens[1].text == "-") {
        view.id = 0;
    } else if (!ParseInt(tokens[1].text, view.id)) {
        error = "bad view id '" + tokens[1].text + "'";
        return false;
    }
    const auto rect = ParseNumberList(tokens[2].text, 4);
    // Equal edges pass, so a view may have no height or width; only reversed edges are refused:
    // 0,0,0,50 is accepted and 20,0,10,50 is not.
    if (!rect || (*rect)[2] < (*rect)[0] || (*rect)[3] < (*rect)[1]) {
        error = "bad frame '" + tokens[2].text + "'";
        return false;
    }
    view.frame = {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
    return ParseAttributes(tokens, 3, view.attributes, error);
}

std::string TextOf(const std::map<std::string, std::string>& attributes, const std::string& key,
                   const std::string& otherwise) {
    auto it = attributes.find(key);
    return it == attributes.end() ? otherwise : it->second;
}

// A value that is not a number gives the default, just as a missing one does, without an error.
// Parsing into a local keeps a half-read number from getting out.
int32_t NumberOf(const std::map<std::string, std::string>& attributes, const std::string& key,
                 int32_t otherwise) {
    auto it = attributes.find(key);
    int32_t value = 0;
    if (it == attributes.end() || !ParseInt(it->second, value)) return otherwise;
    return value;
}

} // namespace

// The reverse of ParseCode when all four bytes are printable ASCII; otherwise the id is written in
// decimal. 0x77696E64 gives wind, while 31 gives "31" because its top byte is 0.
std::string ViewIdText(ViewId id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) return std::to_string(id);
        text += c;
    }
    return text;
}

std::string TemplateView::Text(const std::string& key, const std::string& otherwise) const {
    return TextOf(attributes, key, otherwise);
}
int32_t TemplateView::Number(const std::string& key, int32_t otherwise) const {
    return NumberOf(attributes, key, otherwise);
}
std::string ViewTemplate::Text(const std::string& key, const std::string& otherwise) const {
    return TextOf(attributes, key, otherwise);
}
int32_t ViewTemplate::Number(const std::string& key, int32_t otherwise) const {
    return NumberOf(attributes, key, otherwise);
}

// Each piece between commas must be a number by itself, so "1,,2", "1, 2" and a trailing comma all
// fail, as does a list longer or shorter than count.
std::optional<std::vector<int32_t>> ParseNumberList(std::string_view text, size_t count) {
    std::vector<int32_t> numbers;
    size_t at = 0;
    while (true) {
        const size_t comma = text.find(',', at);
        int32_t value = 0;
        if (!ParseInt(text.substr(at, comma == std::string_view::npos ? text.npos : comma - at),
                      value))
            return std::nullopt;
        numbers.push_back(value);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

TemplateParse ParseViewTemplate(std::string_view text) {
    TemplateParse parse;
    ViewTemplate tpl;
    bool haveHeader = false, haveRoot = false;
    std::vector<TemplateView*> stack; // stack[k] = the open view at level k + 1
    int lineNumber = 0;
    size_t at = 0;
    // The result is set only at the very end, so a parse that fails carries an error and no
    // partial tree.
    auto fail = [&](const std::string& message) {
        parse.error = "line " + std::to_string(lineNumber) + ": " + message;
        return parse;
    };
    while (at <= text.size()) {
        const size_t end = text.find('\n', at);
        std::string_view line =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        // Only blanks and tabs separate tokens, so the carriage return of a CRLF line would
        // otherwise stick to the last one.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ')
            ++indent;
        std::vector<Token> tokens;
        std::string error;
        if (!Tokenize(line, tokens, error)) return fail(error);
        // Comes before the indentation checks, so blank and comment lines may be indented in any
        // way, tabs included.
        if (tokens.empty()) continue;
        if (indent < line.size() && line[indent] == '\t') return fail("tab in indentation");
        if (indent % 2 != 0) return fail("indentation is not a multiple of two spaces");
        const size_t level = indent / 2;
        if (!haveHeader) {
            if (level != 0) return fail("the first line is indented");
            const std::string& word = tokens[0].text;
            if (tokens[0].singleQuoted || (word != "window" && word != "views"))
                return fail("the first line must start with \"window\" or \"views\"");
            if (tokens.size() < 2 || !ParseInt(tokens[1].text, tpl.id))
                return fail("missing template id");
            tpl.isWindow = word == "window";
            if (!ParseAttributes(tokens, 2, tpl.attributes, error)) return fail(error);
            if (!tpl.isWindow && !tpl.attributes.empty())
                return fail("a views template takes no attributes");
            if (tpl.isWindow) {
                static const char* kKinds[] = {"document", "floating", "modal", "popup", "frame"};
                const std::string kind = tpl.Text("kind");
                bool known = false;
                for (const char* k : kKinds)
                    known = known || kind == k;
                if (!known) return fail("unknown window kind '" + kind + "'");
                // Size and place may be left out, but when given they must be two numbers; a bad
                // one stops the parse here, with its line number.
                if (tpl.attributes.count("size") && !ParseNumberList(tpl.Text("size"), 2))
                    return fail("bad size");
                if (tpl.attributes.count("at") && !ParseNumberList(tpl.Text("at"), 2))
                    return fail("bad location");
            }
            haveHeader = true;
            continue;
        }
        if (level == 0) return fail("a second template line");
        TemplateView view;
        view.line = lineNumber;
        if (!ParseViewLine(tokens, view, error)) return fail(error);
        if (level == 1) {
            if (haveRoot) return fail("a second root view");
            tpl.root = std::move(view);
            haveRoot = true;
            stack.assign(1, &tpl.root);
            continue;
        }
        // Also refuses a nested line before any root view, as the stack is then empty. Past this
        // test the resized stack holds at least one view, which back() needs.
        if (level - 1 > stack.size())
            return fail("indented more than one level below its superview");
        // Drops the views at this level and deeper. Six spaces are level 3: two entries stay, the
        // second is the parent, and the new view becomes the third. This must come before the
        // push_back, which can move the parent's earlier subviews and leave pointers to them
        // dangling.
        stack.resize(level - 1);
        TemplateView* parent = stack.back();
        parent->subviews.push_back(std::move(view));
        stack.push_back(&parent->subviews.back());
    }
    if (!haveHeader) return fail("empty template");
    if (!haveRoot) return fail("no root view");
    parse.result = std::move(tpl);
    return parse;
}

// Entries are not removed or replaced, so the reference stays good after later loads. A failure is
// kept too: a missing file is not looked for again, and a file changed after its first load is not
// read anew.
const TemplateParse& LoadViewTemplate(int32_t id) {
    static std::map<int32_t, std::unique_ptr<TemplateParse>> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return *it->second;
    auto parse = std::make_unique<TemplateParse>();
    const auto text = platform::resources::File("templates/" + std::to_string(id) + ".vt");
    if (!text) {
        parse->error = "no template " + std::to_string(id);
    } else {
        *parse = ParseViewTemplate(*text);
        if (parse->result && parse->result->id != id) {
            parse->error = "template file " + std::to_string(id) + " declares " +
                           std::to_string(parse->result->id);
            // The tree is dropped so that a template with the wrong id leaves only an error.
            parse->result.reset();
        }
    }
    return *cache.emplace(id, std::move(parse)).first->second;
}

} // namespace framework
