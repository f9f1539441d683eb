#pragma once
// Database files in memory for the store's fuzz target: SQLite's file layer replaced by one that
// keeps every file's bytes (the database, its log, its shared index) in this process, so an
// input costs no system calls. Names stay on disk: a database whose name is not in the folder
// (the store moved it aside) opens as a new empty file.
#include <string>
#include <string_view>

namespace fuzz {

// Makes the memory files SQLite's default; once per process.
void useMemoryFiles();
// The file `path` now holds `bytes` (its other files, a log or an index, are left as they are).
void putMemoryFile(const std::string& path, std::string_view bytes);
// Every memory file goes.
void clearMemoryFiles();

}  // namespace fuzz
