// SPDX-License-Identifier: MIT
// The one text file the program reads and writes: numbers as fields of a
// line, in the number text that printNumber shows.
#pragma once

#include <cstddef>
#include <string>

#include "files/file_system.h"

namespace twq {

class TextFile {
 public:
  explicit TextFile(FileSystem& files) : files_(files) {}
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // Closes quietly; a file being written is dropped, its old content kept.
  ~TextFile();

  // Raises 53 when the file does not exist, 55 when a file is still open,
  // 75 when the name is not a regular file (a link, a directory, a FIFO, a
  // device), and the code of fileErrorCode for other failures.
  void openForReading(const std::string& name);
  // Starts the file's new content. It goes to a new file beside it, which
  // replaces the old one only when close() has it all on the disk: the old
  // content stays whole whatever fails before. What saves killed before
  // their end left beside it is removed first (by reading too), and new
  // content that another tutor is writing is left alone.
  void openForWriting(const std::string& name);
  // The next field, as textToNumber reads it, however long; raises 62 when
  // no character is left where a field should start (character 26 ends the
  // content).
  float readNumber();
  // What printNumber with EndLine shows, the line end as CR LF.
  void writeNumberLine(float value);
  // Closes the open file, if any. A written file takes the place of the old
  // one here; if that fails the old one stays and the failure is raised.
  void close();
  // Closes the open file, if any, raising nothing; a written file is
  // dropped (the end of a run that failed while writing).
  void closeQuietly();
  [[nodiscard]] bool isOpen() const { return descriptor_ >= 0; }

 private:
  class FieldCharacters;

  void startUsing(int descriptor, FileSystem::Access access);
  void requireOpenFor(FileSystem::Access access) const;
  // Raises the code of a failed call on the file being written, dropping it.
  [[noreturn]] void abandonWriting(int errnoValue);
  // The next unread character, or -1 at the end of the content; reads the
  // next chunk of the file when the one in hand is used up.
  int peek();
  void skipBlanks();
  // Passes over the rest of the last field read, the blanks after it and
  // one comma or line end.
  void finishField();

  FileSystem& files_;
  int descriptor_ = -1;
  FileSystem::Access access_ = FileSystem::Access::Read;
  std::string name_;     // of the file being written
  std::string newName_;  // of its new content until close()
  std::string chunk_;    // read from the file and not yet taken
  std::size_t next_ = 0;
  bool contentEnded_ = false;
  bool insideField_ = false;  // the number is read, the rest of its field not yet
};

}  // namespace twq
