#pragma once

#include <functional>
#include <string>

// Puts a copy of a file in the place of a document and keeps the document it replaces beside it.
//
// The copy is first written in full to a temporary name in the document's folder; only then is the existing
// document moved aside to its backup name, and the copy renamed into its place. When a step fails, what was
// done is undone: the document stays under its own name with its own bytes and no temporary file remains. The
// document is never deleted. A document that is a symbolic link gets the new version at the file the link
// points to, so that the link, and every other link to that file, shows it.
//
// backupName(document, attempt) gives the path of the backup for the attempts 1, 2, ... in turn; a name that
// exists already is never replaced, the next attempt is taken. Returns the path the old document is kept
// under (empty when there was none). Raises XOException naming the files and the operating system's reason.
std::string ReplaceKeepingBackup(const std::string& source, const std::string& target,
                                 const std::function<std::string(const std::string&, int)>& backupName);

// The operating system's reason for an error number, in Dutch followed by the system's own text, for example
// "schijf vol (No space left on device)".
std::string OsReason(int error);
