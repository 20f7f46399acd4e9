/*
 * Splits a byte stream into lines and hands each on in bounded form, with a running hash. Feeding
 * passes on the pieces between line feeds, holding the last byte back until it is known what
 * follows. Bytes fill the head first; once that is full, the rest goes only into the hash and a
 * rolling tail. Ending a line calls the receiver and then resets the shared state, so finish has
 * to follow the last feed for an unended line to be seen.
 */
#include "StreamedLines.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tolvane::check {

namespace {

// FNV-1a, 64 bits.
constexpr std::uint64_t fnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t fnvPrime = 1099511628211ULL;

constexpr std::size_t readChunk = 1 << 16;

// Can be carried on from an earlier result: hashing "a" and then "b" from there equals hashing
// "ab", which lets a long line be hashed in pieces.
std::uint64_t hashed(std::uint64_t hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * fnvPrime;
    }
    return hash;
}

} // namespace

std::uint64_t fingerprintOf(std::string_view bytes) {
    return hashed(fnvOffset, bytes);
}

LineStream::LineStream(std::function<std::size_t(std::string_view head)> fingerprintFrom,
                       std::function<void(const StreamedLine&)> take)
    : fingerprintFrom_(std::move(fingerprintFrom)), take_(std::move(take)) {
    line_.head.reserve(headBytes);
}

void LineStream::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            append(bytes);
            return;
        }
        append(bytes.substr(0, end));
        if (pending_ && pendingByte_ != '\r') {
            consume(std::string_view(&pendingByte_, 1));
        }
        pending_ = false;
        line_.ended = true;
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

void LineStream::finish() {
    // A carriage return that ends the text ends its last line, as one before a line feed does;
    // the line is there, even when that leaves it empty.
    const bool lastLine = line_.length > 0 || pending_;
    if (pending_ && pendingByte_ != '\r') {
        consume(std::string_view(&pendingByte_, 1));
    }
    pending_ = false;
    if (lastLine) {
        line_.ended = false;
        endLine();
    }
}

void LineStream::append(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    if (pending_) {
        consume(std::string_view(&pendingByte_, 1));
    }
    consume(bytes.substr(0, bytes.size() - 1));
    // The next chunk may open with the line feed: for "ab\r" and then "\n", only "ab" is consumed
    // and the held carriage return is dropped.
    pending_ = true;
    pendingByte_ = bytes.back();
}

void LineStream::consume(std::string_view bytes) {
    line_.length += bytes.size();
    if (!hashing_) {
        const std::size_t room = headBytes - line_.head.size();
        line_.head.append(bytes.substr(0, room));
        if (bytes.size() < room) {
            return;
        }
        // The head is full: the fingerprint runs on from here, and the tail begins.
        line_.fingerprintFrom = std::min(fingerprintFrom_(line_.head), line_.head.size());
        hash_ = hashed(fnvOffset, std::string_view(line_.head).substr(line_.fingerprintFrom));
        hashing_ = true;
        bytes.remove_prefix(room);
        // Seeded from the head, so that a line of 1030 bytes still has a full tail of 128: 122
        // from the head and the 6 after it.
        tail_.assign(line_.head, line_.head.size() - tailBytes, tailBytes);
    }
    hash_ = hashed(hash_, bytes);
    tail_.append(bytes);
    // Trimmed only past twice the size, so that small pieces do not shift the text each time;
    // endLine cuts it to the last tailBytes.
    if (tail_.size() > 2 * tailBytes) {
        tail_.erase(0, tail_.size() - tailBytes);
    }
}

void LineStream::endLine() {
    if (hashing_) {
        line_.fingerprint = hash_;
        const std::size_t kept = std::min(tail_.size(), tailBytes);
        line_.tail = std::string_view(tail_).substr(tail_.size() - kept);
    } else {
        line_.fingerprintFrom = std::min(fingerprintFrom_(line_.head), line_.head.size());
        line_.fingerprint =
            fingerprintOf(std::string_view(line_.head).substr(line_.fingerprintFrom));
        line_.tail = line_.head;
    }
    // The tail is a view into tail_ or the head, both cleared below, so the receiver must copy
    // what it wants to keep.
    take_(line_);
    line_.head.clear();
    line_.length = 0;
    line_.fingerprintFrom = 0;
    tail_.clear();
    hashing_ = false;
}

bool streamChunks(std::istream& in, const std::function<void(std::string_view)>& take,
                  std::uint64_t& bytes) {
    std::array<char, readChunk> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0) {
            break;
        }
        bytes += static_cast<std::uint64_t>(got);
        take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    // A short read at the end of the stream sets eofbit and failbit, so badbit alone tells of a
    // failure.
    return !in.bad();
}

} // namespace tolvane::check
