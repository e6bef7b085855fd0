#include "screen/text_file.h"

#include "screen/errors.h"
#include "screen/numbers.h"

namespace twq {

namespace {

constexpr std::size_t kChunkSize = 4096;
// Far longer than any number text; the rest of a longer field is passed over
// unread so that a huge file cannot fill the memory.
constexpr std::size_t kFieldLimit = 1024;
constexpr char kEndOfContent = 26;
constexpr int kNoCharacter = -1;

}  // namespace

TextFile::~TextFile() {
  if (isOpen()) {
    files_.close(descriptor_);
  }
}

void TextFile::openForReading(const std::string& name) {
  open(name, FileSystem::Access::Read);
}

void TextFile::openForWriting(const std::string& name) {
  open(name, FileSystem::Access::Write);
}

void TextFile::open(const std::string& name, FileSystem::Access access) {
  if (isOpen()) {
    throw ServiceError{error_code::kFileAlreadyOpen};
  }
  const int descriptor = files_.open(name, access);
  if (descriptor < 0) {
    throw ServiceError{fileErrorCode(-descriptor, access)};
  }
  descriptor_ = descriptor;
  access_ = access;
  chunk_.clear();
  next_ = 0;
  contentEnded_ = false;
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
      chunk_.clear();
      throw ServiceError{fileErrorCode(static_cast<int>(-count), FileSystem::Access::Read)};
    }
    chunk_.resize(static_cast<std::size_t>(count));
    const std::size_t endMark = chunk_.find(kEndOfContent);
    if (endMark != std::string::npos) {
      chunk_.resize(endMark);
    }
    contentEnded_ = count == 0 || endMark != std::string::npos;
  }
  return next_ < chunk_.size() ? static_cast<unsigned char>(chunk_[next_]) : kNoCharacter;
}

float TextFile::readNumber() {
  requireOpenFor(FileSystem::Access::Read);
  const auto skipBlanks = [this] {
    while (peek() == ' ') {
      ++next_;
    }
  };
  skipBlanks();
  if (peek() == kNoCharacter) {
    throw ServiceError{error_code::kInputPastEndOfFile};
  }
  std::string field;
  for (int c = peek(); c != kNoCharacter && c != ' ' && c != ',' && c != '\r' && c != '\n';
       c = peek()) {
    if (field.size() < kFieldLimit) {
      field += static_cast<char>(c);
    }
    ++next_;
  }
  skipBlanks();
  if (peek() == ',' || peek() == '\n') {
    ++next_;
  } else if (peek() == '\r') {
    ++next_;
    if (peek() == '\n') {
      ++next_;
    }
  }
  return textToNumber(field);
}

void TextFile::writeNumberLine(float value) {
  requireOpenFor(FileSystem::Access::Write);
  const std::string line = formatNumber(value) + " \r\n";
  std::size_t written = 0;
  while (written < line.size()) {
    const long count = files_.write(descriptor_, line.data() + written, line.size() - written);
    if (count < 0) {
      throw ServiceError{fileErrorCode(static_cast<int>(-count), FileSystem::Access::Write)};
    }
    if (count == 0) {
      // Nothing more fits; trying again would never end.
      throw ServiceError{error_code::kDiskFull};
    }
    written += static_cast<std::size_t>(count);
  }
}

void TextFile::close() {
  if (!isOpen()) {
    return;
  }
  const int result = files_.close(descriptor_);
  descriptor_ = -1;
  chunk_.clear();
  next_ = 0;
  // A written file may lose its data at the close; a read one loses nothing.
  if (result < 0 && access_ == FileSystem::Access::Write) {
    throw ServiceError{fileErrorCode(-result, FileSystem::Access::Write)};
  }
}

}  // namespace twq
