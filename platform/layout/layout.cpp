// The layout text reader: tokens with line numbers, then objects, properties and values.
#include "platform/layout/layout.h"

#include <cctype>
#include <limits>

namespace {

// Turns layout text into a tree of objects by recursive descent with one token of lookahead. The
// Lexer cuts the text into tokens on demand, and the Parser calls one method per construct, each
// entered with token_ on the construct's first token and left with token_ just past its last.
// Errors from either class end the parse as an EParserError: the Lexer reports the line it is
// scanning, the Parser the line where the current token starts. Both keep references to the
// caller's text or source name, which must outlive the parse; the finished tree holds its own
// strings.
std::string Located(const std::string& source, int line, const std::string& message) {
  std::string where = source.empty() ? "Line " : source + ", line ";
  return where + std::to_string(line) + ": " + message;
}

struct Token {
  enum class Kind { Identifier, Integer, String, Symbol, End };
  Kind kind = Kind::End;
  std::string text;  // identifier, decoded string, or the symbol character
  std::int64_t integer = 0;
  int line = 1;
};

// The casts matter: a negative char passed to the ctype functions is undefined behaviour. Bytes
// outside ASCII are judged by the current C locale.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) {
  // The dot makes a property name such as Font.Style a single token, though no identifier can
  // start with one.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Only word is lowered, so keyword must be given in lower case. The final test requires both to
// end together, so neither "en" nor "ends" matches "end".
bool SameWord(const std::string& word, const char* keyword) {
  std::size_t i = 0;
  for (; i < word.size() && keyword[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
  }
  return i == word.size() && !keyword[i];
}

std::string Describe(const Token& token) {
  switch (token.kind) {
    case Token::Kind::Identifier: return "'" + token.text + "'";
    case Token::Kind::Integer: return "number " + std::to_string(token.integer);
    case Token::Kind::String: return "a string";
    case Token::Kind::Symbol: return "'" + token.text + "'";
    case Token::Kind::End: break;
  }
  return "the end of the text";
}

class Lexer {
 public:
  Lexer(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  // The line is taken after the blanks and before the token is read, so it is the one the token
  // starts on. At the end of the text the default kind, End, is returned, however often this is
  // called.
  Token Next() {
    SkipBlanks();
    Token token;
    token.line = line_;
    if (pos_ >= text_.size()) return token;
    char c = text_[pos_];
    if (IsIdentStart(c)) {
      token.kind = Token::Kind::Identifier;
      while (pos_ < text_.size() && IsIdentChar(text_[pos_])) token.text += text_[pos_++];
    } else if (IsDigit(c) || (c == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
      token.kind = Token::Kind::Integer;
      token.integer = ReadInteger();
    } else if (c == '\'' || c == '#') {
      token.kind = Token::Kind::String;
      token.text = ReadString();
    } else if (std::string_view("=:[](),+").find(c) != std::string_view::npos) {
      token.kind = Token::Kind::Symbol;
      token.text = std::string(1, c);
      ++pos_;
    } else {
      Fail(std::string("unexpected character '") + c + "'");
    }
    return token;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw EParserError(source_, line_, message);
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      // Counting here alone is enough, because a string may not contain a raw newline and no other
      // token can.
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  // Checking after each digit keeps value within limit before the next multiplication, so a long
  // run of digits cannot overflow. With limit 255, "256" goes 2, 25, 256 and fails at the third
  // digit.
  std::int64_t ReadDigits(std::int64_t limit) {
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("a number has no digits");
    std::int64_t value = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      value = value * 10 + (text_[pos_++] - '0');
      if (value > limit) Fail("number out of range");
    }
    return value;
  }

  std::int64_t ReadInteger() {
    bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    // The limit is one above the largest positive value so that -2147483648 can be read; the next
    // test refuses 2147483648 without a minus sign.
    std::int64_t magnitude = ReadDigits(std::numeric_limits<std::int32_t>::max() + 1LL);
    if (!negative && magnitude > std::numeric_limits<std::int32_t>::max()) {
      Fail("number out of range");
    }
    return negative ? -magnitude : magnitude;
  }

  // Quoted parts ('' stands for one quote) and #nn character codes, written without spaces.
  std::string ReadString() {
    std::string value;
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '#') {
        ++pos_;
        // Each code adds one byte and takes all the digits that follow, so two characters need two
        // marks: #13#10 gives two bytes, while #1310 is out of range.
        value += static_cast<char>(ReadDigits(255));
        continue;
      }
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
        char c = text_[pos_++];
        // A quote is judged by the character after it. In 'it''s' the quote after "it" is followed
        // by another, so the pair adds one quote; the last quote has none after it and closes the
        // part.
        if (c != '\'') {
          value += c;
        } else if (pos_ < text_.size() && text_[pos_] == '\'') {
          value += '\'';
          ++pos_;
        } else {
          break;
        }
      }
    }
    return value;
  }

  std::string_view text_;
  const std::string& source_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// token_ is the next token not yet consumed. The At methods only look at it, while the Take
// methods check it, fail on a mismatch and move on.
class Parser {
 public:
  Parser(std::string_view text, const std::string& source)
      : source_(source), lexer_(text, source) {
    Advance();
  }

  TLayoutObject Root() {
    TLayoutObject root = Object();
    // Refuses a second root object or any stray token after the closing "end".
    if (token_.kind != Token::Kind::End) Fail("text after the end of the layout");
    return root;
  }

 private:
  void Advance() { token_ = lexer_.Next(); }

  [[noreturn]] void Fail(const std::string& message) const {
    throw EParserError(source_, token_.line, message);
  }

  [[noreturn]] void Expected(const std::string& what) const {
    Fail("expected " + what + " but found " + Describe(token_));
  }

  bool AtSymbol(char symbol) const {
    return token_.kind == Token::Kind::Symbol && token_.text[0] == symbol;
  }
  bool AtKeyword(const char* keyword) const {
    return token_.kind == Token::Kind::Identifier && SameWord(token_.text, keyword);
  }

  void Take(char symbol) {
    if (!AtSymbol(symbol)) Expected(std::string("'") + symbol + "'");
    Advance();
  }
  std::string TakeIdentifier(const std::string& what) {
    if (token_.kind != Token::Kind::Identifier) Expected(what);
    // Copied before Advance, which overwrites token_.
    std::string text = token_.text;
    Advance();
    return text;
  }
  std::string TakeString() {
    if (token_.kind != Token::Kind::String) Expected("a string");
    std::string text = token_.text;
    Advance();
    return text;
  }

  TLayoutObject Object() {
    if (!AtKeyword("object")) Expected("'object'");
    TLayoutObject object;
    object.line = token_.line;
    Advance();
    object.name = TakeIdentifier("an object name");
    Take(':');
    object.class_name = TakeIdentifier("a class name");
    // A missing "end" cannot loop forever: at the end of the text Property finds no identifier and
    // fails.
    while (!AtKeyword("end")) {
      if (AtKeyword("object")) {
        // Children and properties go to separate lists, so their order relative to each other in
        // the text is not kept.
        object.children.push_back(Object());
      } else {
        object.properties.push_back(Property());
      }
    }
    Advance();
    return object;
  }

  TLayoutProperty Property() {
    TLayoutProperty property;
    property.line = token_.line;
    property.name = TakeIdentifier("a property name or 'end'");
    Take('=');
    property.value = Value();
    return property;
  }

  TPropertyValue Value() {
    TPropertyValue value;
    switch (token_.kind) {
      case Token::Kind::Integer:
        value.kind = TPropertyValue::Kind::Integer;
        value.integer = token_.integer;
        Advance();
        return value;
      case Token::Kind::Identifier:
        value.kind = TPropertyValue::Kind::Identifier;
        value.text = TakeIdentifier("an identifier");
        return value;
      case Token::Kind::String:
        value.kind = TPropertyValue::Kind::String;
        value.text = JoinedString();
        return value;
      default:
        break;
    }
    if (AtSymbol('[')) return Set();
    if (AtSymbol('(')) return List();
    Expected("a value");
  }

  // Newlines are blanks to the Lexer, so the parts around a '+' may stand on different lines.
  std::string JoinedString() {
    std::string text = TakeString();
    while (AtSymbol('+')) {
      Advance();
      text += TakeString();
    }
    return text;
  }

  TPropertyValue Set() {
    TPropertyValue value;
    value.kind = TPropertyValue::Kind::Set;
    Take('[');
    if (!AtSymbol(']')) {
      // After a comma another element is required, so [a,] is refused while [] is an empty set.
      value.items.push_back(TakeIdentifier("a set element"));
      while (AtSymbol(',')) {
        Advance();
        value.items.push_back(TakeIdentifier("a set element"));
      }
    }
    Take(']');
    return value;
  }

  // Items have no separator but blanks: ('a' + 'b' 'c') gives the two items "ab" and "c". Text
  // that ends before the ')' fails in TakeString.
  TPropertyValue List() {
    TPropertyValue value;
    value.kind = TPropertyValue::Kind::List;
    Take('(');
    while (!AtSymbol(')')) value.items.push_back(JoinedString());
    Take(')');
    return value;
  }

  const std::string& source_;
  Lexer lexer_;
  Token token_;
};

}  // namespace

EParserError::EParserError(const std::string& source, int line, const std::string& message)
    : Exception(Located(source, line, message)), line_(line) {}

TLayoutObject ParseComponentLayout(std::string_view text, const std::string& source) {
  return Parser(text, source).Root();
}
