// SPDX-License-Identifier: MIT
#include "screen/text_file.h"

#include <cerrno>
#include <utility>

#include "base/errors.h"
#include "screen/numbers.h"

namespace twq {

namespace {

// Reads numbers from a text file field by field and writes them one per line. Reading goes through
// peek, which refills chunk_ when next_ has reached its end; readNumber first finishes the
// previous field, then lets scanNumber take characters through FieldCharacters. Writing goes to a
// new file beside the old one, and close() flushes, closes and renames it, in that order. A
// failure on the way ends in abandonWriting, which drops the new file and raises the error.
constexpr std::size_t kChunkSize = 65536;
constexpr char kEndOfContent = 26;
constexpr int kNoCharacter = -1;
constexpr const char* kFieldEnds = " ,\r\n";

// Holds the same characters as kFieldEnds, plus the end of the content; the two must change
// together, or finishField would stop elsewhere than the scan.
bool endsField(int c) {
  return c == kNoCharacter || c == ' ' || c == ',' || c == '\r' || c == '\n';
}

}  // namespace

// The characters of the field at the reading position, taken straight from
// the chunks of the file, so that a field as long as the file needs no
// memory of its own.
class TextFile::FieldCharacters final : public NumberCharacters {
 public:
  explicit FieldCharacters(TextFile& file) : file_(file) {}
  char peek() override {
    const int c = file_.peek();
    return endsField(c) ? '\0' : static_cast<char>(c);
  }
  // Only valid after a peek that gave a character: a step past the end of the chunk would miss the
  // test for equality that loads the next one.
  void advance() override { ++file_.next_; }

 private:
  TextFile& file_;
};

TextFile::~TextFile() {
  closeQuietly();
}

void TextFile::openForReading(const std::string& name) {
  if (isOpen()) {
    throw ServiceError{error_code::kFileAlreadyOpen};
  }
  // Read at every start, so a start clears what killed saves left too.
  files_.removeAbandonedBeside(name);
  const int descriptor = files_.open(name);
  if (descriptor < 0) {
    throw ServiceError{fileErrorCode(-descriptor, FileSystem::Access::Read)};
  }
  startUsing(descriptor, FileSystem::Access::Read);
}

void TextFile::openForWriting(const std::string& name) {
  if (isOpen()) {
    throw ServiceError{error_code::kFileAlreadyOpen};
  }
  files_.removeAbandonedBeside(name);
  std::string newName;
  const int descriptor = files_.createBeside(name, newName);
  if (descriptor < 0) {
    throw ServiceError{fileErrorCode(-descriptor, FileSystem::Access::Write)};
  }
  // Set only once the new file exists, so after a failed start closeQuietly has nothing to remove.
  name_ = name;
  newName_ = std::move(newName);
  startUsing(descriptor, FileSystem::Access::Write);
}

void TextFile::startUsing(int descriptor, FileSystem::Access access) {
  descriptor_ = descriptor;
  access_ = access;
  chunk_.clear();
  next_ = 0;
  contentEnded_ = false;
  insideField_ = false;
}

// Using a file the wrong way is a fault of the program, not of the disk.
void TextFile::requireOpenFor(FileSystem::Access access) const {
  if (!isOpen() || access_ != access) {
    throw ServiceError{error_code::kIllegalFunctionCall};
  }
}

int TextFile::peek() {
  if (next_ == chunk_.size() && !contentEnded_) {
    chunk_.resize(kChunkSize);
    next_ = 0;
    const long count = files_.read(descriptor_, chunk_.data(), chunk_.size());
    if (count < 0) {
      // Drops the unfilled buffer, so its zero bytes are never taken for content and a later peek
      // reads again.
      chunk_.clear();
      throw ServiceError{fileErrorCode(static_cast<int>(-count), FileSystem::Access::Read)};
    }
    chunk_.resize(static_cast<std::size_t>(count));
    const std::size_t endMark = chunk_.find(kEndOfContent);
    if (endMark != std::string::npos) {
      chunk_.resize(endMark);
    }
    // A short read is not the end; only a count of 0 or the end mark is. With the mark at index 0
    // the chunk is empty, and this flag stops further reading.
    contentEnded_ = count == 0 || endMark != std::string::npos;
  }
  // Through unsigned char a byte 0xFF gives 255 and cannot be mistaken for kNoCharacter, which is
  // -1.
  return next_ < chunk_.size() ? static_cast<unsigned char>(chunk_[next_]) : kNoCharacter;
}

void TextFile::skipBlanks() {
  while (peek() == ' ') {
    ++next_;
  }
}

// Runs at the start of the next read, not after the number. In "12 , 7" it passes the blank, the
// comma and the blank after it is left to readNumber; in "12 7" the blank alone separates the
// fields.
void TextFile::finishField() {
  if (insideField_) {
    // A chunk at a time: a field can be as long as the file.
    while (peek() != kNoCharacter) {
      const std::size_t end = chunk_.find_first_of(kFieldEnds, next_);
      if (end != std::string::npos) {
        next_ = end;
        break;
      }
      next_ = chunk_.size();
    }
  }
  skipBlanks();
  if (insideField_) {
    if (peek() == ',' || peek() == '\n') {
      ++next_;
    } else if (peek() == '\r') {
      ++next_;
      // CR and LF may lie in different chunks; peek loads the second one if needed.
      if (peek() == '\n') {
        ++next_;
      }
    }
  }
  insideField_ = false;
}

float TextFile::readNumber() {
  requireOpenFor(FileSystem::Access::Read);
  finishField();
  skipBlanks();
  if (peek() == kNoCharacter) {
    throw ServiceError{error_code::kInputPastEndOfFile};
  }
  FieldCharacters field(*this);
  const NumberScan scan = scanNumber(field);
  // Set even when the scan took nothing, so in "1,,2" the empty middle field still uses up its
  // comma at the next call. Set before the overflow is raised, so a later read goes on behind that
  // number.
  insideField_ = true;
  if (scan.overflow) {
    throw ServiceError{error_code::kOverflow};
  }
  return static_cast<float>(scan.value);
}

void TextFile::writeNumberLine(float value) {
  requireOpenFor(FileSystem::Access::Write);
  const std::string line = formatNumber(value) + " \r\n";
  std::size_t written = 0;
  // A write may take only part of the line; the rest is offered again from where it stopped.
  while (written < line.size()) {
    const long count = files_.write(descriptor_, line.data() + written, line.size() - written);
    if (count < 0) {
      abandonWriting(static_cast<int>(-count));
    }
    if (count == 0) {
      // Nothing more fits; trying again would never end.
      abandonWriting(ENOSPC);
    }
    written += static_cast<std::size_t>(count);
  }
}

void TextFile::abandonWriting(int errnoValue) {
  closeQuietly();
  throw ServiceError{fileErrorCode(errnoValue, FileSystem::Access::Write)};
}

void TextFile::close() {
  if (!isOpen()) {
    return;
  }
  if (access_ == FileSystem::Access::Read) {
    // Nothing read can be lost at the close.
    closeQuietly();
    return;
  }
  // Flushed before the rename, so the old file is not replaced while a failure to store the new
  // content could still be reported.
  if (const int flushed = files_.flush(descriptor_); flushed < 0) {
    abandonWriting(-flushed);
  }
  const int closed = files_.close(descriptor_);
  // Forgotten even if the close failed, so that closeQuietly does not close the same descriptor a
  // second time.
  descriptor_ = -1;
  if (closed < 0) {
    abandonWriting(-closed);
  }
  if (const int renamed = files_.rename(newName_, name_); renamed < 0) {
    abandonWriting(-renamed);
  }
  // After the rename this name is no longer ours to remove; access_ still says Write, and a later
  // closeQuietly would try.
  newName_.clear();
}

void TextFile::closeQuietly() {
  if (isOpen()) {
    files_.close(descriptor_);
    descriptor_ = -1;
  }
  // Tested apart from isOpen, because close() can fail after the descriptor is gone, with the new
  // file still to be removed.
  if (access_ == FileSystem::Access::Write && !newName_.empty()) {
    files_.remove(newName_);
  }
  newName_.clear();
  chunk_.clear();
  next_ = 0;
}

}  // namespace twq
