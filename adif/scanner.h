// Reading an ADIF file (the .adi text form) as it streams: a header up to <EOH>, then records of
// data specifiers <NAME:LENGTH[:TYPE]>data ended by <EOR>, names and tags in any case. A tag
// without a length, such as the <APP_LoTW_EOF> that one QSL service writes after the last
// record, holds no data and is passed on as text; text and such tags after the last <EOR> are
// no record.
//
// Every byte read is handed on in order, as it was, in chunks of whole records (ChunkLimit says
// how large); a record is held whole up to a mebibyte, and a field that declares more than that
// is passed on in parts as it is read, so memory stays bounded whatever the input. For each record
// the scanner notes where it ends, the values of the fields the annotation reads, and what it could
// not read ("record 3 (byte 1042): the input ends before <EOR>").
//
// A length counts bytes. Many programs count characters of UTF-8 instead: where the data holds
// UTF-8, the bytes counted are not followed by the next specifier (or the input's end) and the
// characters counted are, the length is taken as characters; so a file written either way keeps
// every field's data and finds every next specifier. Only a whole specifier (<NAME:n[:T]>,
// <EOR>, <EOH>) counts as the next: a "<3" in the data does not.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adif/fields.h"

namespace orvalgrid::adif {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes of the input into buffer; 0 at its end.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// How many of a log's bytes have been read, told as the reading goes on.
using ReadProgress = std::function<void(std::size_t bytesRead)>;

// The bytes of a log in memory, read as from a file; how many have been read told after each
// read, where someone asks.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, ReadProgress progress = {})
      : whole_(bytes.size()), rest_(bytes), progress_(std::move(progress)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, rest_.size());
    std::copy_n(rest_.data(), count, buffer);
    rest_.remove_prefix(count);
    if (progress_) progress_(whole_ - rest_.size());
    return count;
  }

 private:
  std::size_t whole_;
  std::string_view rest_;
  ReadProgress progress_;
};

inline constexpr std::size_t kNowhere = std::string::npos;

// A record within a chunk: its bytes [begin, end) of the chunk; its <EOR> tag at eor, or kNowhere
// when the input ended first; its DISTANCE specifier and data [distanceBegin, distanceEnd) when
// these lie in the chunk (a record longer than a mebibyte has its beginning in earlier chunks).
struct RecordEntry {
  std::uint64_t number = 0;  // 1 for the first record
  std::uint64_t offset = 0;  // of its first byte in the input, counted from 0
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t eor = kNowhere;
  std::size_t distanceBegin = kNowhere;
  std::size_t distanceEnd = kNowhere;
  RecordFields fields;
  std::vector<std::string> problems;  // what made it unreadable, each with its number and byte
};

struct Chunk {
  std::string bytes;                 // the input's next bytes, as they were
  std::vector<RecordEntry> records;  // the records that end in them, in order
};

// Where a chunk ends: at the first record end where its bytes, and perRecord more for each of its
// records (what their entries hold, and what their annotation will add), reach bytes; a record
// longer than that is still held whole up to a mebibyte. The default, a mebibyte or about four
// thousand short records, suits one thread.
struct ChunkLimit {
  std::size_t bytes = std::size_t{1} << 20;
  std::size_t perRecord = 256;
};

class Scanner {
 public:
  explicit Scanner(ByteSource& source, const ChunkLimit& limit = {});

  // The next chunk of the input (emptied first); false when the input has ended and nothing is
  // left to hand on.
  bool Next(Chunk& chunk);

 private:
  std::size_t Available() const { return end_ - pos_; }
  // Makes at least `bytes` bytes available, unless the input ends first (or more than the
  // buffer holds are asked for); returns how many are.
  std::size_t Ensure(std::size_t bytes) {
    return Available() >= bytes ? Available() : Refill(bytes);
  }
  std::size_t Refill(std::size_t bytes);
  std::uint64_t Offset() const { return base_ + pos_; }
  // Hands bytes on: they are copied into the chunk in runs, by Flush.
  void PassOn(std::size_t bytes) { pos_ += bytes; }
  void Flush();
  // Where the next byte handed on lies in the chunk.
  std::size_t NextInChunk() const { return chunk_->bytes.size() + (pos_ - copied_); }
  void Problem(const std::string& message, std::uint64_t offset);
  // Opens the entry of the header or record whose first byte is the next.
  void OpenEntry();
  // Text between tags, passed on; binary data among it is a problem.
  void TextBetween(std::size_t bytes);
  // A tag: a data specifier, <EOR>, <EOH>, one without a length, or a '<' that begins none.
  void Specifier();
  // A data specifier and its data; the tag's name and size, and its offset in the input.
  void DataSpecifier(std::string_view tagName, std::uint64_t length, std::size_t tagSize,
                     std::uint64_t offset);
  // The open entry's value of a field the annotation reads, noted as present; none for another
  // field, or for one met a second time (noted as repeated).
  FieldValue* NoteField(Field field, std::uint64_t offset);
  void PassLongData();
  // Ends the open header or record, which has no <EOR>; betweenFields: no message said why yet.
  void EndOfInput(bool betweenFields);
  bool ChunkFull() const;

  ByteSource& source_;
  ChunkLimit limit_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;  // what the buffer holds that is not yet handed on
  std::size_t copied_ = 0;         // up to where the chunk has what was handed on
  std::uint64_t base_ = 0;         // the input's offset of buffer_[0]
  bool sourceEnded_ = false;

  Chunk* chunk_ = nullptr;
  std::uint64_t records_ = 0;  // records ended so far
  bool headerDone_ = false;
  // The header or record being read: open from its first byte to its <EOH> or <EOR>, its entry
  // the last of the chunk's records.
  bool entryOpen_ = false;
  bool entryHasSpecifier_ = false;
  bool binaryNoted_ = false;
  RecordEntry& Entry() const { return chunk_->records.back(); }  // the open one's entry
  RecordEntry carried_;  // the open one's entry from one chunk to the next
  // A long field's data still to pass on, and its name for a message.
  std::uint64_t longDataLeft_ = 0;
  std::string longDataName_;
};

}  // namespace orvalgrid::adif
