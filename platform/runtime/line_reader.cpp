/*
 * Reads a text file line by line through a fixed 64 KB buffer and hands each line out as UTF-8.
 * read_line gathers a line's bytes into bytes_ across as many block fills as it needs, and stops
 * at the first LF, CR or CR LF. It then either keeps those bytes as they are (UTF-8 mode, valid
 * UTF-8) or converts them from Windows-1252. eof and read_line share start_ and end_, the unread
 * part of the buffer, and eof may itself read the next block. The code-page helpers copy plain
 * ASCII in runs and test eight bytes at a time.
 */
#include "line_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "runtime_error.h"
#include "strings.h"

namespace runtime {

namespace {

// A line longer than a block is gathered over several fills.
constexpr std::size_t kBlockSize = 64 * 1024;

// The code points of bytes 0x80..0x9F in Windows-1252.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Whether the eight bytes from data[i] are all within the data and ASCII:
// most of what the programs read is, and is passed over eight at a time.
bool eightAsciiBytesAt(const char* data, std::size_t i, std::size_t size) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    // memcpy reads the eight bytes whatever their alignment. The masked word is zero only when no
    // byte has its top bit set.
    if (i + 8 > size)
        return false;
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    return (word & kHighBits) == 0;
}

// Whether the bytes are valid UTF-8: shortest forms only, no surrogates,
// nothing past U+10FFFF, no character cut at the end.
bool is_utf8(std::string_view bytes) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        if (eightAsciiBytesAt(data, i, size)) {
            i += 8;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(data[i++]);
        if (b < 0x80)
            continue;
        // The continuation bytes still to come, and the range of the next one.
        int need = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        // 0xC0 and 0xC1 would only begin overlong forms. Those leads, a stray continuation byte,
        // and leads above 0xF4 all fall to the final else.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            if (b == 0xE0)
                lo = 0xA0;  // no overlong form
            if (b == 0xED)
                hi = 0x9F;  // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            // Without this, a four-byte lead could encode a character that three bytes already
            // hold.
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;  // up to U+10FFFF
        } else {
            return false;
        }
        // Only the first continuation byte has a narrowed range; the step resets the bounds for
        // the rest.
        for (; need > 0; --need, lo = 0x80, hi = 0xBF) {
            // Past the end, 0 lies below every lower bound, so a character cut at the end fails.
            const unsigned char next = i < size ? static_cast<unsigned char>(data[i++]) : 0;
            if (next < lo || next > hi)
                return false;
        }
    }
    return true;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

std::string windows1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    append_windows1252_as_utf8(out, bytes);
    return out;
}

void append_windows1252_as_utf8(std::string& out, std::string_view bytes) {
    // Runs of plain ASCII are copied whole.
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    // run is the start of the ASCII bytes not yet copied. Each high byte first flushes them, then
    // appends its own character.
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < size) {
        if (eightAsciiBytesAt(data, i, size)) {
            i += 8;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if (b >= 0x80) {
            out.append(data + run, i - run);
            // Bytes 0xA0..0xFF are their own code points. 0x80..0x9F go through the table.
            append_utf8(out, b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
            run = i + 1;
        }
        ++i;
    }
    out.append(data + run, size - run);
}

LineReader::LineReader(const std::filesystem::path& file, TextEncoding encoding)
    : file_(file), buffer_(kBlockSize) {
    std::error_code error;
    // Checked first so that a missing file raises kFileNotFound rather than an access error.
    if (!std::filesystem::exists(file, error))
        throw Error(kFileNotFound, "No se encontró el archivo '" + file.string() + "'.");
    stream_ = std::fopen(file.c_str(), "rb");
    if (!stream_ || std::filesystem::is_directory(file, error)) {
        if (stream_)
            std::fclose(stream_);
        stream_ = nullptr;
        throw Error(kPathFileAccessError,
                    "No se puede leer el archivo '" + file.string() + "': " + std::strerror(errno));
    }
    length_ = std::filesystem::file_size(file, error);
    utf8_ = encoding == TextEncoding::Utf8OrWindows1252;
    // In Windows-1252 mode a byte order mark is kept and becomes three characters of text.
    if (utf8_)
        skipByteOrderMark();
}

void LineReader::skipByteOrderMark() {
    // Only the first block is examined, so this must run before any line is read. A file shorter
    // than three bytes has no mark.
    if (fill() && end_ >= 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0)
        start_ = 3;
}

LineReader::~LineReader() {
    if (stream_)
        std::fclose(stream_);
}

// The source's stream becomes null, so its destructor closes nothing. bytes_ is scratch and is not
// carried over.
LineReader::LineReader(LineReader&& other) noexcept
    : file_(std::move(other.file_)),
      stream_(std::exchange(other.stream_, nullptr)),
      length_(other.length_),
      buffer_(std::move(other.buffer_)),
      start_(other.start_),
      end_(other.end_),
      utf8_(other.utf8_) {}

LineReader& LineReader::operator=(LineReader&& other) noexcept {
    if (this != &other) {
        // Closes this reader's own file before taking over the other's, which would otherwise stay
        // open.
        if (stream_)
            std::fclose(stream_);
        file_ = std::move(other.file_);
        stream_ = std::exchange(other.stream_, nullptr);
        length_ = other.length_;
        buffer_ = std::move(other.buffer_);
        start_ = other.start_;
        end_ = other.end_;
        utf8_ = other.utf8_;
    }
    return *this;
}

bool LineReader::fill() {
    if (!stream_)
        return false;
    start_ = 0;
    // The buffer is overwritten whole; every caller calls this only once the unread part is empty.
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    return end_ > 0;
}

bool LineReader::eof() {
    // Reads ahead when the block is used up, so a file that ends with a line end is at its end
    // right after its last line.
    return start_ == end_ && !fill();
}

std::string LineReader::read_line() {
    std::string line;
    read_line(line);
    return line;
}

void LineReader::read_line(std::string& line) {
    if (eof())
        throw Error(kInputPastEndOfFile,
                    "Se intentó leer más allá del final del archivo '" + file_.string() + "'.");
    // The member's storage is reused from line to line, so a long file allocates little.
    std::string& bytes = bytes_;
    bytes.clear();
    for (;;) {
        if (start_ == end_ && !fill())
            break;
        const char* begin = buffer_.data() + start_;
        const char* stop = static_cast<const char*>(std::memchr(begin, '\n', end_ - start_));
        const char* cr = static_cast<const char*>(std::memchr(begin, '\r', end_ - start_));
        // The nearer of LF and CR ends the line: "a\r\nb" stops at the CR.
        if (cr && (!stop || cr < stop))
            stop = cr;
        // No line end in this block: the rest is kept and the next block is read. At the file's
        // end the loop breaks, and the last line is one without a line end.
        if (!stop) {
            bytes.append(begin, end_ - start_);
            start_ = end_;
            continue;
        }
        bytes.append(begin, stop - begin);
        start_ += (stop - begin) + 1;
        // A CR followed by LF (perhaps in the next block) is one line end.
        if (*stop == '\r' && (start_ < end_ || fill()) && buffer_[start_] == '\n')
            ++start_;
        break;
    }
    // Only in UTF-8 mode is a valid line kept as it is. Every other line is converted byte by
    // byte.
    if (utf8_) {
        if (is_utf8(bytes)) {
            line.assign(bytes);
            return;
        }
    }
    line.clear();
    append_windows1252_as_utf8(line, bytes);
}

}  // namespace runtime
