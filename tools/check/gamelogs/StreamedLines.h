#pragma once
// A text cut into lines as it streams in, in chunks of any size: each line is handed on when
// its line feed arrives (or the text ends), holding its first and last bytes, its length and a
// fingerprint of it, so that a line of any length costs the same bounded memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace tolvane::check {

// What is kept of one line, without its line feed or the carriage return that ends it.
struct StreamedLine {
    std::string head;              // the first bytes, up to headBytes
    std::string_view tail;         // the last bytes, up to tailBytes (all of them for a short line)
    std::uint64_t length = 0;      // every byte of the line
    std::uint64_t fingerprint = 0; // fingerprintOf the bytes from `fingerprintFrom` to the end
    std::size_t fingerprintFrom = 0;
    bool ended = false; // its line feed came: the last line of a text may lack one, cut short

    // Whether all of the line is in `head`.
    bool whole() const { return length == head.size(); }
};

// How many bytes of a line's start and end are kept.
inline constexpr std::size_t headBytes = 1024;
inline constexpr std::size_t tailBytes = 128;

// The fingerprint of these bytes: equal bytes give equal fingerprints, and different ones
// almost never do.
std::uint64_t fingerprintOf(std::string_view bytes);

// Cuts a stream into lines at each line feed; a carriage return just before one, or at the very
// end of the text, is dropped.
class LineStream {
  public:
    // `fingerprintFrom` says, from a line's first headBytes bytes (or all of a shorter line),
    // where its fingerprint begins; `take` is given each line.
    LineStream(std::function<std::size_t(std::string_view head)> fingerprintFrom,
               std::function<void(const StreamedLine&)> take);

    // Takes the next bytes of the text.
    void feed(std::string_view bytes);

    // Hands on the last line when the text does not end with a line feed.
    void finish();

  private:
    void append(std::string_view bytes);
    void consume(std::string_view bytes);
    void endLine();

    std::function<std::size_t(std::string_view)> fingerprintFrom_;
    std::function<void(const StreamedLine&)> take_;
    StreamedLine line_;
    std::string tail_;
    std::uint64_t hash_ = 0;
    bool hashing_ = false;
    bool pending_ = false; // a byte held back: a carriage return before a line feed is dropped
    char pendingByte_ = 0;
};

// Hands the stream to its end to `take`, a chunk at a time; adds the bytes read to `bytes`.
// False when a read failed part-way (what came before was handed on all the same).
bool streamChunks(std::istream& in, const std::function<void(std::string_view)>& take,
                  std::uint64_t& bytes);

} // namespace tolvane::check
