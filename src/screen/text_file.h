// The one text file the program reads and writes: numbers as fields of a
// line, in the number text that printNumber shows.
#pragma once

#include <cstddef>
#include <string>

#include "screen/file_system.h"

namespace twq {

class TextFile {
 public:
  explicit TextFile(FileSystem& files) : files_(files) {}
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Raises 53 when the file does not exist, 55 when a file is still open,
  // and the code of fileErrorCode for other failures.
  void openForReading(const std::string& name);
  // Creates the file or empties it.
  void openForWriting(const std::string& name);
  // The next field, as textToNumber reads it; raises 62 when no character is
  // left where a field should start (character 26 ends the content).
  float readNumber();
  // What printNumber with EndLine shows, the line end as CR LF.
  void writeNumberLine(float value);
  // Closes the open file, if any; raises on a failed close of a written file.
  void close();
  [[nodiscard]] bool isOpen() const { return descriptor_ >= 0; }

 private:
  void open(const std::string& name, FileSystem::Access access);
  void requireOpenFor(FileSystem::Access access) const;
  // The next unread character, or -1 at the end of the content; reads the
  // next chunk of the file when the one in hand is used up.
  int peek();

  FileSystem& files_;
  int descriptor_ = -1;
  FileSystem::Access access_ = FileSystem::Access::Read;
  std::string chunk_;  // read from the file and not yet taken
  std::size_t next_ = 0;
  bool contentEnded_ = false;
};

}  // namespace twq
