#pragma once
// The file names and streams of the current Compress or Decompress command.
// Each command sets what it uses before using it; a value stays until the
// next command sets it again, and both streams are closed when a command
// ends, also when a stream error ends it.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/t_stream.h"

namespace app {

extern std::string ChosenPath;    // the path the open-file dialog returned
extern std::string PackedName;    // Compress: ChosenPath + ".qorvn"
extern std::string TempName;      // ChosenPath + ".temp"
extern std::string BackupName;    // Decompress: ChosenPath + ".cpy"
extern std::string RestoredName;  // Decompress: ChosenPath less its last six characters

extern std::unique_ptr<platform::TStream> InStream;   // what the byte pass reads
extern std::unique_ptr<platform::TStream> OutStream;  // what the byte pass writes

// Opens InStream on from for reading and OutStream on a new file at to
// (whatever stood there is replaced, never written through). False, with
// nothing left open, when either cannot be opened.
bool OpenStreams(const std::string& from, const std::string& to);

// Closes InStream, then OutStream, and lets both go. A write error on
// closing OutStream propagates like any other stream error.
void CloseStreams();

// Runs a byte pass of the command over InStream and OutStream, then closes
// both. When a stream error stops it, both streams are let go and the
// command's own files named are removed before the error goes on.
void RunBytePass(const std::function<void()>& pass, std::initializer_list<std::string> ownFiles);

}  // namespace app
