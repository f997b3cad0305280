#include "adif/scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "calc/problem_text.h"

namespace orvalgrid::adif {
namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
// A record is held whole up to this, and a field's data up to this is read whole.
constexpr std::size_t kMaxHeldRecord = kMebibyte;
constexpr std::size_t kMaxHeldData = kMebibyte;
// UTF-8 takes at most four bytes a character.
constexpr std::size_t kMaxBytesPerCharacter = 4;
// How far past a field's data the next specifier is looked for, and how long a tag may be.
constexpr std::size_t kLookahead = 256;
constexpr std::size_t kMaxTagBytes = 256;
// What follows a field's data that decides how its length counts: blanks, then a whole tag.
constexpr std::size_t kFollowingBytes = kLookahead + kMaxTagBytes;
constexpr std::size_t kMaxLengthDigits = 18;
// The buffer reads at least this much at a time, and grows from twice this as far as the most
// that is looked at at once: a tag and the longest data read whole, with what follows it.
constexpr std::size_t kReadBytes = 64 * 1024;
constexpr std::size_t kMaxLookedAt =
    kMaxTagBytes + kMaxBytesPerCharacter * kMaxHeldData + kFollowingBytes;

// The characters of a field's name or type: printable, and none of , : < > { }.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> table{};
  for (int c = '!'; c < 0x7F; ++c) table[c] = true;
  for (const char c : std::string_view(",:<>{}")) table[static_cast<unsigned char>(c)] = false;
  return table;
}();

bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Control bytes that no text between fields holds; Ctrl-Z, the old end-of-file mark, is none.
bool IsBinary(unsigned char c) {
  return (c < 0x20 && !IsBlank(static_cast<char>(c)) && c != 0x1A) || c == 0x7F;
}

struct Tag {
  // kBare: a tag without a length, such as <APP_LoTW_EOF>, which some programs write after the
  // last record: no data, passed on as text.
  enum Kind { kBad, kBare, kEndOfRecord, kEndOfHeader, kField } kind = kBad;
  std::string_view name;
  std::uint64_t length = 0;
  std::size_t size = 0;  // bytes from '<' to '>'
};

// The tag at p[0] == '<', of the avail bytes there.
Tag ParseTag(const char* p, std::size_t avail) {
  Tag tag;
  std::size_t i = 1;
  while (i < avail && i < kMaxTagBytes && IsNameChar(p[i])) ++i;
  tag.name = std::string_view(p + 1, i - 1);
  if (tag.name.empty() || i >= avail) return tag;
  if (p[i] == '>') {
    tag.size = i + 1;
    tag.kind = IsName(tag.name, "EOR")   ? Tag::kEndOfRecord
               : IsName(tag.name, "EOH") ? Tag::kEndOfHeader
                                         : Tag::kBare;
    return tag;
  }
  if (p[i] != ':') return tag;
  const std::size_t digits = ++i;
  while (i < avail && p[i] >= '0' && p[i] <= '9' && i - digits < kMaxLengthDigits) {
    tag.length = 10 * tag.length + static_cast<std::uint64_t>(p[i] - '0');
    ++i;
  }
  if (i == digits || i >= avail) return tag;
  if (p[i] == ':') {  // a type indicator
    const std::size_t type = ++i;
    while (i < avail && i < kMaxTagBytes && IsNameChar(p[i])) ++i;
    if (i == type || i >= avail) return tag;
  }
  if (p[i] != '>') return tag;
  tag.size = i + 1;
  tag.kind = Tag::kField;
  return tag;
}

// Whether a whole specifier (<NAME:n[:T]>, <EOR> or <EOH>), or the input's end, follows the data
// at p[at], past blanks: a "<" that begins none, as in "<3", decides nothing.
bool SpecifierFollows(const char* p, std::size_t avail, std::size_t at, bool inputEnded) {
  for (std::size_t seen = 0; at < avail && IsBlank(p[at]) && seen < kLookahead; ++seen) ++at;
  if (at >= avail) return inputEnded;
  if (p[at] != '<') return false;
  const Tag::Kind kind = ParseTag(p + at, avail - at).kind;
  return kind != Tag::kBad && kind != Tag::kBare;
}

// Where `count` UTF-8 characters from p end, or nothing when they are not well-formed UTF-8 or
// run past avail.
std::optional<std::size_t> CharactersEnd(const char* p, std::size_t avail, std::uint64_t count) {
  std::size_t at = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    if (at >= avail) return std::nullopt;
    const auto lead = static_cast<unsigned char>(p[at]);
    const std::size_t size = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
    if (size == 0 || at + size > avail) return std::nullopt;
    for (std::size_t k = 1; k < size; ++k) {
      if ((static_cast<unsigned char>(p[at + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    at += size;
  }
  return at;
}

// The end of a field's data of `length` at p, length <= avail: bytes, or characters where the
// bytes do not lead to the next specifier and the characters do.
std::size_t DataEnd(const char* p, std::size_t avail, std::size_t length, bool inputEnded) {
  unsigned char high = 0;
  for (std::size_t i = 0; i < length; ++i) high |= static_cast<unsigned char>(p[i]);
  if (high < 0x80 || SpecifierFollows(p, avail, length, inputEnded)) return length;
  const std::optional<std::size_t> characters = CharactersEnd(p, avail, length);
  if (characters && SpecifierFollows(p, avail, *characters, inputEnded)) return *characters;
  return length;
}

}  // namespace

Scanner::Scanner(ByteSource& source, const ChunkLimit& limit)
    : source_(source), limit_(limit), buffer_(2 * kReadBytes) {}

std::size_t Scanner::Refill(std::size_t bytes) {
  bytes = std::min(bytes, kMaxLookedAt);
  while (Available() < bytes && !sourceEnded_) {
    if (buffer_.size() - end_ < kReadBytes) {  // make room behind what is held
      Flush();
      std::memmove(buffer_.data(), buffer_.data() + pos_, Available());
      base_ += pos_;
      end_ -= pos_;
      pos_ = copied_ = 0;
      if (buffer_.size() - end_ < kReadBytes) {
        buffer_.resize(
            std::min(std::max(2 * buffer_.size(), end_ + kReadBytes), kMaxLookedAt + kReadBytes));
      }
    }
    const std::size_t read = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    if (read == 0) sourceEnded_ = true;
    end_ += read;
  }
  return Available();
}

void Scanner::Flush() {
  chunk_->bytes.append(buffer_.data() + copied_, pos_ - copied_);
  copied_ = pos_;
}

void Scanner::Problem(const std::string& message, std::uint64_t offset) {
  Entry().problems.push_back("record " + std::to_string(records_ + 1) + " (byte " +
                             std::to_string(offset) + "): " + message);
}

void Scanner::OpenEntry() {
  RecordEntry& entry = chunk_->records.emplace_back();
  entry.begin = NextInChunk();
  entry.offset = Offset();
  entryOpen_ = true;
  entryHasSpecifier_ = false;
  binaryNoted_ = false;
}

bool Scanner::ChunkFull() const {
  if (entryOpen_) return NextInChunk() - Entry().begin > kMaxHeldRecord;
  // Short records hold far more in their entries than in their bytes.
  return NextInChunk() + chunk_->records.size() * limit_.perRecord >= limit_.bytes;
}

bool Scanner::Next(Chunk& chunk) {
  chunk.bytes.clear();
  chunk.records.clear();
  chunk_ = &chunk;
  if (entryOpen_) {  // a long record goes on: what it had in the last chunk is handed on
    RecordEntry& entry = chunk.records.emplace_back(std::move(carried_));
    entry.begin = 0;
    entry.distanceBegin = entry.distanceEnd = kNowhere;
  }
  while (!ChunkFull()) {
    if (longDataLeft_ > 0) {
      PassLongData();
      continue;
    }
    if (Ensure(1) == 0) {
      EndOfInput(true);
      break;
    }
    if (!entryOpen_) OpenEntry();
    // Between fields there are a few blanks at most; the header's text may run on.
    const char* at = buffer_.data() + pos_;
    const char* const end = buffer_.data() + end_;
    const char* tag = at;
    while (tag != end && tag - at < 16 && *tag != '<') ++tag;
    if (tag != end && *tag != '<') {
      tag = static_cast<const char*>(std::memchr(tag, '<', static_cast<std::size_t>(end - tag)));
      if (!tag) tag = end;
    }
    const auto text = static_cast<std::size_t>(tag - at);
    if (text > 0) {
      TextBetween(text);
    } else {
      Specifier();
    }
  }
  Flush();
  if (entryOpen_) {  // not ended in this chunk: its entry goes on in the next
    carried_ = std::move(chunk.records.back());
    chunk.records.pop_back();
  }
  return !chunk.bytes.empty() || !chunk.records.empty();
}

void Scanner::TextBetween(std::size_t bytes) {
  if (!binaryNoted_) {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + pos_);
    const auto binary = std::find_if(p, p + bytes, IsBinary);
    if (binary != p + bytes) {
      Problem("binary data between fields", Offset() + static_cast<std::uint64_t>(binary - p));
      binaryNoted_ = true;
    }
  }
  PassOn(bytes);
}

void Scanner::Specifier() {
  const std::uint64_t offset = Offset();
  const std::size_t tagAvail = Ensure(kMaxTagBytes);
  const Tag tag = ParseTag(buffer_.data() + pos_, tagAvail);
  entryHasSpecifier_ |= tag.kind != Tag::kBare;
  switch (tag.kind) {
    case Tag::kBare:
      PassOn(tag.size);
      return;
    case Tag::kBad:
      Problem(Quoted(std::string_view(buffer_.data() + pos_, std::min(tagAvail, kMaxShown + 1))) +
                  " is not a data specifier",
              offset);
      PassOn(1);  // the '<' as text; the next '<' may begin a specifier
      return;
    case Tag::kEndOfHeader:
      PassOn(tag.size);
      if (records_ == 0 && !headerDone_) {  // the header, whatever it held, is handed on
        headerDone_ = true;
        entryOpen_ = false;
        chunk_->records.pop_back();
      } else {
        Problem("<EOH> after the header", offset);
      }
      return;
    case Tag::kEndOfRecord:
      Entry().eor = NextInChunk();
      PassOn(tag.size);
      Entry().end = NextInChunk();
      Entry().number = ++records_;
      headerDone_ = true;
      entryOpen_ = false;
      return;
    case Tag::kField:
      DataSpecifier(tag.name, tag.length, tag.size, offset);
      return;
  }
}

FieldValue* Scanner::NoteField(Field field, std::uint64_t offset) {
  if (field == Field::kCount) return nullptr;  // not one the annotation reads
  FieldValue& value = Entry().fields[field];
  value.offset = offset;  // a field's second specifier is the one to name
  if (value.present) {
    value.repeated = true;
    return nullptr;
  }
  value.present = true;
  return &value;
}

void Scanner::DataSpecifier(std::string_view tagName, std::uint64_t length, std::size_t tagSize,
                            std::uint64_t offset) {
  const Field field = FieldNamed(tagName);
  const std::size_t specifierBegin = NextInChunk();
  // The name as handed on: reading more moves the buffer.
  const auto name = [&, size = tagName.size()] {
    Flush();
    return chunk_->bytes.substr(specifierBegin + 1, size);
  };
  FieldValue* value = NoteField(field, offset);
  if (length > kMaxHeldData) {
    PassOn(tagSize);
    if (value) {
      const std::size_t shown = std::min(Ensure(kMaxValueBytes + 1), kMaxValueBytes + 1);
      value->text.assign(buffer_.data() + pos_, shown);
    }
    longDataLeft_ = length;
    longDataName_ = name();
    return;
  }
  const std::size_t held = static_cast<std::size_t>(length);
  const std::size_t avail =
      Ensure(tagSize + kMaxBytesPerCharacter * held + kFollowingBytes) - tagSize;
  if (avail < held) {
    PassOn(tagSize + avail);
    Problem("the input ends inside the data of " + name(), Offset());
    EndOfInput(false);
    return;
  }
  const char* data = buffer_.data() + pos_ + tagSize;
  const std::size_t end = DataEnd(data, avail, held, sourceEnded_);
  if (value) value->text.assign(data, std::min(end, kMaxValueBytes + 1));
  if (field == Field::kDistance && value) {
    Entry().distanceBegin = specifierBegin;
    Entry().distanceEnd = specifierBegin + tagSize + end;
  }
  PassOn(tagSize + end);
}

void Scanner::PassLongData() {
  const std::size_t avail = Ensure(1);
  if (avail == 0) {
    Problem("the input ends inside the data of " + longDataName_, Offset());
    longDataLeft_ = 0;
    EndOfInput(false);
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(avail, longDataLeft_));
  PassOn(bytes);
  longDataLeft_ -= bytes;
}

void Scanner::EndOfInput(bool betweenFields) {
  if (!entryOpen_) return;
  entryOpen_ = false;
  if (!entryHasSpecifier_ && Entry().problems.empty()) {  // text after the last record
    chunk_->records.pop_back();
    return;
  }
  if (betweenFields) Problem("the input ends before <EOR>", Offset());
  Entry().end = NextInChunk();
  Entry().number = ++records_;
}

}  // namespace orvalgrid::adif
