// Whether the check program may create files in a folder, to tell a read-only folder apart
// from other reasons the picture could not be written. Windows-only.
#pragma once

#include <string>

// The folder part of a file path (up to its last separator, without it).
std::wstring FolderOf(const std::wstring& path);

// False only when the system refuses a new file there as unwritable (access denied or write
// protected: a read-only folder or medium, or a folder this user may not write); true when a
// file can be created or the refusal is of another kind. Creates no lasting file.
bool FolderTakesNewFiles(const std::wstring& folder);
